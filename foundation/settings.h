// The settings store: named, typed settings, loaded lazily at their first
// read from the environment variable of the same name, else from their
// default text.
#pragma once

#include <cstdint>

#include "foundation/text_buffer.h"
#include "foundation/trug_status.h"

using SettingType = int32_t;

enum : SettingType {
    SETTING_TYPE_TEXT = 0,
    SETTING_TYPE_INTEGER = 1,
    SETTING_TYPE_BOOLEAN = 2,
    SETTING_TYPE_DURATION = 3,
    SETTING_TYPE_DATE = 4,
    SETTING_TYPE_DIRECTORY = 5,
};

using SettingSource = int32_t;

enum : SettingSource {
    SETTING_SOURCE_NONE = 0,  // not loaded yet
    SETTING_SOURCE_ENVIRONMENT = 2,
    SETTING_SOURCE_DEFAULT = 3,  // stored without validation
};

struct SettingRecord;

// 0 accepts; any other status rejects and is what config_set answers.
using SettingValidator = int32_t (*)(SettingRecord* record, const char* text, int64_t length,
                                     int64_t value);

struct SettingRecord {
    int32_t type;
    uint32_t flags;  // kept for the record's user, not interpreted
    const char* default_text;
    const char* name;
    SettingValidator validator;
    char* current_text;  // owned, tagged "cfg"
    int64_t integer_value;
    int32_t source;
    SettingRecord* next;
};

using SettingChangeCallback = void (*)(SettingRecord* record, uintptr_t user);

struct SettingListener {
    SettingRecord* record;
    SettingChangeCallback callback;
    uintptr_t user;
    SettingListener* next;
};

// Replaces the environment read when installed.
using ConfigLookupHook = const char* (*)(const char* name, uintptr_t user);

SettingRecord* register_setting(SettingRecord* record, int32_t type, const char* name, uint32_t flags,
                                const char* default_text, SettingValidator validator);
// Valid until the next successful config_set of the record; null while the
// setting could not be loaded.
const char* config_get(SettingRecord* record);
int64_t config_to_integer(SettingRecord* record);
TrugStatus config_set(SettingRecord* record, const char* text, int32_t source);
// Valid until the next lookup that finds a value.
const char* config_env_lookup(const char* name);

// The last value read from the environment.
extern Utf8Buffer* env_value_buffer;

// Nothing in the program calls these; tests and embedding applications may.
// The listener node belongs to the caller and stays linked until removed.
void config_add_listener(SettingListener* node, SettingRecord* record, SettingChangeCallback callback,
                         uintptr_t user);
void config_remove_listener(SettingListener* node);
void config_set_lookup_hook(ConfigLookupHook hook, uintptr_t user);
