#include <algorithm>
#include <cstring>

#include "foundation/alloc.h"
#include "foundation/strutil.h"
#include "hostid/adapter_list.h"
#include "hostid/builder.h"
#include "hostid/cloud_strings.h"
#include "hostid/composite.h"
#include "hostid/records.h"
#include "hostid/secondary.h"

HostIdRecord* next_record_slot(HostIdRecord** list, uint32_t count) {
    void* grown = counted_realloc(*list, (static_cast<size_t>(count) + 1) * sizeof(HostIdRecord));
    if (!grown) return nullptr;
    *list = static_cast<HostIdRecord*>(grown);
    HostIdRecord* record = *list + count;
    memset(record, 0, sizeof *record);
    return record;
}

void release_record_texts(HostIdRecord* record) {
    counted_free(record->value);
    counted_free(record->label);
    counted_free(record->adapter_name);
    record->value = record->label = record->adapter_name = nullptr;
}

void free_hostid_records(HostIdRecord* records, int32_t count) {
    if (!records) return;
    for (int32_t i = 0; i < count; ++i) release_record_texts(&records[i]);
    counted_free(records);
}

namespace {

// A copy of `text`, or null for a null text; false only when memory ran out.
bool copy_text(const char* text, char** out) {
    *out = counted_strdup(text, nullptr);
    return *out || !text;
}

// Appends a record with its own copies of the texts; `adapter` may be null
// for a plain record. A record whose texts can't all be copied is left out.
void append_record(HostIdRecord** list, uint32_t* count, const char* value, const char* label,
                   const HostIdRecord* adapter) {
    HostIdRecord* record = next_record_slot(list, *count);
    if (!record) return;
    bool complete = copy_text(value, &record->value);
    if (adapter) {
        complete = copy_text(adapter->label, &record->label) && complete;
        complete = copy_text(adapter->adapter_name, &record->adapter_name) && complete;
        memcpy(record->mac, adapter->mac, sizeof record->mac);
    } else {
        complete = copy_text(label, &record->label) && complete;
    }
    if (!complete) {
        release_record_texts(record);
        return;
    }
    ++*count;
}

struct TextList {
    char** texts = nullptr;
    uint32_t count = 0;

    void release() { free_string_array(&texts, static_cast<int32_t>(count)); count = 0; }
};

using CompositeSource = PkvErrorCode (*)(char***, uint32_t*, int16_t);

// Adapters by MAC text, letters compared without regard to case.
struct MacOrder {
    bool operator()(const HostIdRecord& a, const HostIdRecord& b) const {
        return lib_stricmp(a.mac, b.mac) < 0;
    }
    bool operator()(const HostIdRecord& a, const char* mac) const { return lib_stricmp(a.mac, mac) < 0; }
    bool operator()(const char* mac, const HostIdRecord& b) const { return lib_stricmp(mac, b.mac) < 0; }
};

// Asks with attribute 1, and once more with 0 when that gave no IDs.
PkvErrorCode fetch_with_retry(CompositeSource source, TextList* list) {
    PkvErrorCode result = source(&list->texts, &list->count, 1);
    if (list->count == 0) {
        list->release();
        result = source(&list->texts, &list->count, 0);
    }
    return result;
}

PkvErrorCode build_composite(int32_t flag, HostIdRecord** list_out, uint32_t* count_out) {
    TextList composite;
    TextList defaults;
    fetch_with_retry(composite_hostid_strings, &composite);
    const PkvErrorCode result = fetch_with_retry(default_hostid_strings, &defaults);
    if (composite.count != defaults.count) {
        composite.release();
        defaults.release();
        return PKV_ERR_HOSTID_TYPE;
    }

    HostIdRecord* adapters = nullptr;
    uint32_t adapter_count = 0;
    list_adapters(&adapters, &adapter_count, flag);
    // Sorted by MAC text, so each ID finds its adapters without a walk over
    // every adapter of a host that has hundreds; adapters with the same MAC
    // keep their list order.
    std::stable_sort(adapters, adapters + adapter_count, MacOrder{});

    for (uint32_t i = 0; i < composite.count; ++i) {
        if (adapter_count == 0) {
            append_record(list_out, count_out, composite.texts[i], nullptr, nullptr);
            continue;
        }
        const auto matching =
            std::equal_range(adapters, adapters + adapter_count, defaults.texts[i], MacOrder{});
        for (const HostIdRecord* adapter = matching.first; adapter != matching.second; ++adapter) {
            append_record(list_out, count_out, composite.texts[i], nullptr, adapter);
        }
    }
    // IDs that name no adapter here are still this machine's: list them plain.
    if (adapter_count > 0 && *count_out == 0) {
        for (uint32_t i = 0; i < composite.count; ++i) {
            append_record(list_out, count_out, composite.texts[i], nullptr, nullptr);
        }
    }

    free_hostid_records(adapters, static_cast<int32_t>(adapter_count));
    composite.release();
    defaults.release();
    return result;
}

PkvErrorCode build_cloud(HostIdRecord** list_out, uint32_t* count_out) {
    TextList strings;
    const PkvErrorCode result = cloud_hostid_strings(&strings.texts, &strings.count);
    for (uint32_t i = 0; i < strings.count; ++i) {
        append_record(list_out, count_out, strings.texts[i], cloud_label_for_id(strings.texts[i]),
                      nullptr);
    }
    strings.release();
    return result;
}

PkvErrorCode build_secondary(HostIdRecord** list_out, uint32_t* count_out) {
    TextList strings;
    const PkvErrorCode result = secondary_composite_strings(&strings.texts, &strings.count, 1);
    for (uint32_t i = 0; i < strings.count; ++i) {
        append_record(list_out, count_out, strings.texts[i], nullptr, nullptr);
    }
    strings.release();
    return result;
}

PkvErrorCode build_by_type(HostIdType type, int32_t flag, HostIdRecord** list_out,
                           uint32_t* count_out) {
    switch (type) {
        case HOSTID_TYPE_COMPOSITE:
            return build_composite(flag, list_out, count_out);
        case HOSTID_TYPE_CLOUD:
            return build_cloud(list_out, count_out);
        case HOSTID_TYPE_COMPOSITE2:
            return build_secondary(list_out, count_out);
        default:
            return PKV_ERR_HOSTID_TYPE;
    }
}

}  // namespace

PkvErrorCode build_hostid_list(HostIdType type, int32_t flag, HostIdRecord** list_out,
                               uint32_t* count_out) {
    const PkvErrorCode result = build_by_type(type, flag, list_out, count_out);
    // A slot grown for a record that could not be completed: empty is null.
    if (*count_out == 0 && *list_out) {
        counted_free(*list_out);
        *list_out = nullptr;
    }
    return result;
}
