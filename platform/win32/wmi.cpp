// One WQL query in ROOT\CIMV2 through COM, one string property per object.
#include "platform/wmi.h"

#include <windows.h>
#include <oleauto.h>
#include <wbemidl.h>

namespace platform {
namespace {

const OLECHAR* as_olechar(const char16_t* text) { return reinterpret_cast<const OLECHAR*>(text); }

// Reads the property of each object the enumerator hands back, until the
// first call that hands back none.
void each_object(IEnumWbemClassObject* objects, const char16_t* property, WmiValueFn each,
                 void* context) {
    BSTR name = SysAllocString(as_olechar(property));
    for (;;) {
        IWbemClassObject* object = nullptr;
        ULONG returned = 0;
        objects->Next(WBEM_INFINITE, 1, &object, &returned);
        if (returned == 0 || object == nullptr) break;
        VARIANT value;
        VariantInit(&value);
        HRESULT got = object->Get(name, 0, &value, nullptr, nullptr);
        if (SUCCEEDED(got) && V_VT(&value) == VT_BSTR && V_BSTR(&value) != nullptr) {
            each(context, reinterpret_cast<const char16_t*>(V_BSTR(&value)),
                 static_cast<int>(SysStringLen(V_BSTR(&value))));
        } else {
            each(context, nullptr, 0);
        }
        VariantClear(&value);
        object->Release();
    }
    SysFreeString(name);
}

int query_property(const char16_t* query, const char16_t* property, WmiValueFn each,
                   void* context) {
    HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(hr)) return 1;
    hr = CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_DEFAULT,
                              RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE, nullptr);
    if (FAILED(hr) && hr != RPC_E_TOO_LATE) {
        CoUninitialize();
        return 1;
    }
    IWbemLocator* locator = nullptr;
    hr = CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                          reinterpret_cast<void**>(&locator));
    if (FAILED(hr)) {
        CoUninitialize();
        return 1;
    }
    IWbemServices* services = nullptr;
    BSTR space = SysAllocString(L"ROOT\\CIMV2");
    hr = locator->ConnectServer(space, nullptr, nullptr, nullptr, 0, nullptr, nullptr, &services);
    SysFreeString(space);
    if (FAILED(hr)) {
        locator->Release();
        CoUninitialize();
        return 1;
    }
    hr = CoSetProxyBlanket(services, RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr,
                           RPC_C_AUTHN_LEVEL_CALL, RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
    if (FAILED(hr)) {
        services->Release();
        locator->Release();
        CoUninitialize();
        return 1;
    }
    IEnumWbemClassObject* objects = nullptr;
    BSTR language = SysAllocString(L"WQL");
    BSTR text = SysAllocString(as_olechar(query));
    hr = services->ExecQuery(language, text, WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY,
                             nullptr, &objects);
    SysFreeString(language);
    SysFreeString(text);
    if (FAILED(hr)) {
        services->Release();
        locator->Release();
        CoUninitialize();
        return 1;
    }
    each_object(objects, property, each, context);
    services->Release();
    locator->Release();
    objects->Release();
    CoUninitialize();
    return 0;
}

}  // namespace

WmiOps wmi_ops = {query_property};

}  // namespace platform
