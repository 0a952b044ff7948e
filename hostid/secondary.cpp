// Secondary composite host IDs: one provider fetch per process (once it
// succeeds), then every request is served from the stored text.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "foundation/alloc.h"
#include "foundation/errors.h"
#include "foundation/strutil.h"
#include "hostid/composite.h"
#include "hostid/secondary.h"
#include "hostid/vendor_records.h"

namespace {

// The provider's type-31 text, read only once the flag is set; the flag goes
// from 0 to 1 at the first successful fetch. The library resets neither.
char provider_composite_text[kHipTextSize];
int32_t provider_composite_fetched;

constexpr size_t kFormatSize = 1024;

// A working copy of the stored text; tokenizing overwrites its delimiters.
struct TextCopy {
    char text[kHipTextSize];
    TextCopy() {
        std::memcpy(text, provider_composite_text, kHipTextSize - 1);
        text[kHipTextSize - 1] = '\0';
    }
};

// The value of a host ID: what follows its first '=', or the whole token
// when it has none, so every token fills its own slot.
const char* token_value(const char* token) {
    const char* equals = std::strchr(token, '=');
    return equals ? equals + 1 : token;
}

// One "COMPOSITE2=<value>" text per token of the stored text. False when
// memory runs out; then nothing stays allocated.
bool split_stored_text(char*** array_out, uint32_t* count_out) {
    *array_out = nullptr;
    *count_out = 0;
    const uint32_t count = count_hostid_tokens(TextCopy().text);
    if (count == 0) return true;
    auto** array = static_cast<char**>(counted_calloc(count, sizeof(char*)));
    if (!array) return false;

    TextCopy copy;
    uint32_t filled = 0;
    for (char* token = lib_strtok(copy.text, kHostIdDelimiters); token && filled < count;
         token = lib_strtok(nullptr, kHostIdDelimiters)) {
        array[filled] = format_alloc("COMPOSITE2=%s", token_value(token));
        if (!array[filled]) {
            free_string_array(&array, static_cast<int32_t>(count));
            return false;
        }
        ++filled;
    }
    *array_out = array;
    *count_out = count;
    return true;
}

}  // namespace

int32_t fetch_provider_composite(int32_t flag) {
    if (provider_composite_fetched == 1) return 0;
    HipJobBlock block{};
    HipJob* job = nullptr;
    hip_new_job(nullptr, nullptr, &block, &job);
    if (flag != 0) hip_set_attribute(job, HIP_ATTR_STRICT_ADDRESSES, 1);
    hip_set_attribute(job, HIP_ATTR_QUOTED, 1);
    hip_set_attribute(job, HIP_ATTR_FULL_DIGEST, 0);
    hip_set_attribute(job, HIP_ATTR_GROUPED, 0);
    const int32_t components[] = {HIP_COMPONENT_SMBIOS_UUID, HIP_COMPONENT_ADAPTER};
    if (!job || hip_set_hostid_components(job, components, 2) != 0) {
        hip_free_job(job);
        return PKV_ERR_COMPOSITE_INIT;
    }
    const int32_t result = hip_get_hostid(job, HIP_HOSTID_COMPOSITE, provider_composite_text);
    if (result == 0) provider_composite_fetched = 1;
    hip_free_job(job);
    return result;
}

PkvErrorCode secondary_composite_strings(char*** list_out, uint32_t* count_out, int32_t flag) {
    if (!count_out || !list_out) return PKV_ERR_NULL_POINTER;
    *count_out = 0;
    if (fetch_provider_composite(flag) != 0) return PKV_ERR_HOSTID_RETRIEVAL;
    char** array = nullptr;
    uint32_t count = 0;
    if (!split_stored_text(&array, &count)) return PKV_ERR_HOSTID_RETRIEVAL;
    *list_out = array;
    *count_out = count;
    return PKV_OK;
}

ProviderHostIdRecord* secondary_composite_records() {
    if (fetch_provider_composite(0) != 0) return nullptr;
    char** texts = nullptr;
    uint32_t count = 0;
    if (!split_stored_text(&texts, &count) || count == 0) return nullptr;

    ProviderHostIdRecord* head = nullptr;
    ProviderHostIdRecord* last = nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        ProviderHostIdRecord* record = hip_alloc_record();
        if (!record) {
            hip_free_hostid_list(nullptr, head);
            head = nullptr;
            break;
        }
        record->type_code = VENDOR_HOSTID_COMPOSITE2;
        std::snprintf(record->text, sizeof record->text, "%s", token_value(texts[i]));
        (last ? last->next : head) = record;
        last = record;
    }
    free_string_array(&texts, static_cast<int32_t>(count));
    return head;
}

char* format_alloc(const char* format, ...) {
    char buffer[kFormatSize];
    va_list arguments;
    va_start(arguments, format);
    format_bounded_v(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    return counted_strdup(buffer, nullptr);
}

const char* stored_provider_composite() {
    return provider_composite_fetched == 1 ? provider_composite_text : nullptr;
}

void reset_provider_composite(const char* text) {
    std::memset(provider_composite_text, 0, sizeof provider_composite_text);
    provider_composite_fetched = 0;
    if (text == nullptr) return;
    std::snprintf(provider_composite_text, sizeof provider_composite_text, "%s", text);
    provider_composite_fetched = 1;
}
