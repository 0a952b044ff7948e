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

// Each step below holds one COM object and releases it whatever the later
// steps answer.
int run_query(IWbemServices* services, const char16_t* query, const char16_t* property,
              WmiValueFn each, void* context) {
    HRESULT hr = CoSetProxyBlanket(services, RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr,
                                   RPC_C_AUTHN_LEVEL_CALL, RPC_C_IMP_LEVEL_IMPERSONATE, nullptr,
                                   EOAC_NONE);
    if (FAILED(hr)) return 1;
    IEnumWbemClassObject* objects = nullptr;
    BSTR language = SysAllocString(L"WQL");
    BSTR text = SysAllocString(as_olechar(query));
    hr = services->ExecQuery(language, text, WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY,
                             nullptr, &objects);
    SysFreeString(language);
    SysFreeString(text);
    if (FAILED(hr)) return 1;
    each_object(objects, property, each, context);
    objects->Release();
    return 0;
}

int connect_and_query(IWbemLocator* locator, const char16_t* query, const char16_t* property,
                      WmiValueFn each, void* context) {
    IWbemServices* services = nullptr;
    BSTR space = SysAllocString(L"ROOT\\CIMV2");
    HRESULT hr =
        locator->ConnectServer(space, nullptr, nullptr, nullptr, 0, nullptr, nullptr, &services);
    SysFreeString(space);
    if (FAILED(hr)) return 1;
    const int result = run_query(services, query, property, each, context);
    services->Release();
    return result;
}

int query_in_apartment(const char16_t* query, const char16_t* property, WmiValueFn each,
                       void* context) {
    HRESULT hr = CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_DEFAULT,
                                      RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE, nullptr);
    if (FAILED(hr) && hr != RPC_E_TOO_LATE) return 1;
    IWbemLocator* locator = nullptr;
    hr = CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                          reinterpret_cast<void**>(&locator));
    if (FAILED(hr)) return 1;
    const int result = connect_and_query(locator, query, property, each, context);
    locator->Release();
    return result;
}

int query_property(const char16_t* query, const char16_t* property, WmiValueFn each,
                   void* context) {
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
    const int result = query_in_apartment(query, property, each, context);
    CoUninitialize();
    return result;
}

}  // namespace

WmiOps wmi_ops = {query_property};

}  // namespace platform
