#include "foundation/settings.h"

#include <new>

#include "foundation/alloc.h"
#include "foundation/config_parse.h"
#include "foundation/log.h"
#include "foundation/strutil.h"
#include "platform/env.h"

Utf8Buffer* env_value_buffer = nullptr;

namespace {

constexpr uint64_t kDirectoryMaxLength = 509;
constexpr size_t kDirectoryBufferSize = 512;

SettingRecord* settings_list = nullptr;
SettingListener* setting_listeners = nullptr;
ConfigLookupHook config_lookup_hook = nullptr;
uintptr_t config_lookup_user = 0;

// The first read loads the setting: the environment first, else the default.
void load_setting(SettingRecord* record) {
    const char* found = config_env_lookup(record->name);
    if (found != nullptr && config_set(record, found, SETTING_SOURCE_ENVIRONMENT) == TRUG_OK) {
        log_warning("config value taken from %s", record->name);
    }
    if (record->source == SETTING_SOURCE_NONE) {
        config_set(record, record->default_text, SETTING_SOURCE_DEFAULT);
    }
}

}  // namespace

SettingRecord* register_setting(SettingRecord* record, int32_t type, const char* name, uint32_t flags,
                                const char* default_text, SettingValidator validator) {
    record->type = type;
    record->flags = flags;
    record->name = name;
    record->default_text = default_text;
    record->validator = validator;
    record->current_text = nullptr;
    record->integer_value = 0;
    record->source = SETTING_SOURCE_NONE;
    record->next = settings_list;
    settings_list = record;
    return record;
}

const char* config_get(SettingRecord* record) {
    if (record == nullptr) {
        log_error("config get called with null");
        return "";
    }
    if (record->source == SETTING_SOURCE_NONE) {
        load_setting(record);
    }
    return record->current_text;
}

int64_t config_to_integer(SettingRecord* record) {
    if (record == nullptr) {
        log_error("config toInteger called with null");
        return 0;
    }
    if (record->source == SETTING_SOURCE_NONE) {
        load_setting(record);
    }
    return record->integer_value;
}

TrugStatus config_set(SettingRecord* record, const char* text, int32_t source) {
    if (record == nullptr) {
        log_error("config set called with null");
        return TRUG_ERR_BAD_ARGUMENT;
    }
    const char* value = text != nullptr ? text : "";
    int64_t integer = 0;
    char directory[kDirectoryBufferSize];
    switch (record->type) {
        case SETTING_TYPE_INTEGER:
        case SETTING_TYPE_DURATION:
            if (!parse_config_integer(value, record->type == SETTING_TYPE_DURATION, &integer)) {
                return TRUG_ERR_INVALID_VALUE;
            }
            break;
        case SETTING_TYPE_BOOLEAN:
            if (!parse_config_boolean(value, &integer)) {
                return TRUG_ERR_INVALID_VALUE;
            }
            break;
        case SETTING_TYPE_DATE:
            if (!parse_config_date(value, &integer)) {
                return TRUG_ERR_INVALID_VALUE;
            }
            break;
        case SETTING_TYPE_DIRECTORY: {
            const uint64_t length = lib_strlen(value);
            if (length < 1 || length > kDirectoryMaxLength) {
                return TRUG_ERR_INVALID_VALUE;
            }
            const char last = value[length - 1];
            if (last != '/' && last != '\\') {
                lib_strcpy(directory, value);
                directory[length] = '\\';
                directory[length + 1] = 0;
                value = directory;
            }
            break;
        }
        default:
            break;
    }
    if (record->validator != nullptr && source != SETTING_SOURCE_DEFAULT) {
        const int64_t length = static_cast<int64_t>(lib_strlen(value));
        const int32_t status = record->validator(record, value, length, integer);
        if (status != TRUG_OK) {
            return status;
        }
    }
    char* copy = lib_strdup_tagged(value, "cfg");
    if (copy == nullptr) {
        return TRUG_ERR_INVALID_VALUE;  // out of memory: the record stays as it was
    }
    lib_free_tagged(record->current_text, "cfg");
    record->integer_value = integer;
    record->current_text = copy;
    record->source = source;
    for (SettingListener* node = setting_listeners; node != nullptr; node = node->next) {
        if (node->record == record) {
            node->callback(record, node->user);
        }
    }
    return TRUG_OK;
}

const char* config_env_lookup(const char* name) {
    if (config_lookup_hook != nullptr) {
        return config_lookup_hook(name, config_lookup_user);
    }
    Utf16Buffer wide_name;
    utf16_from_utf8(&wide_name, name);
    const char16_t* wide_value = wide_name.ok ? platform::env_ops.get_env_utf16(wide_name.text) : nullptr;
    const char* found = nullptr;
    if (wide_value != nullptr) {  // not set: the earlier value stays valid
        if (env_value_buffer != nullptr) {
            text_buffer_release(env_value_buffer);
            lib_free_tagged(env_value_buffer, "new");
            env_value_buffer = nullptr;
        }
        // Without memory for the object the value reads as not set.
        void* storage = lib_malloc_tagged(sizeof(Utf8Buffer), "new");
        if (storage != nullptr) {
            env_value_buffer = utf8_from_utf16(new (storage) Utf8Buffer, wide_value);
            found = env_value_buffer->text;
        }
    }
    text_buffer_release(&wide_name);
    return found;
}

void config_add_listener(SettingListener* node, SettingRecord* record, SettingChangeCallback callback,
                         uintptr_t user) {
    node->record = record;
    node->callback = callback;
    node->user = user;
    node->next = setting_listeners;
    setting_listeners = node;
}

void config_remove_listener(SettingListener* node) {
    for (SettingListener** link = &setting_listeners; *link != nullptr; link = &(*link)->next) {
        if (*link == node) {
            *link = node->next;
            return;
        }
    }
}

void config_set_lookup_hook(ConfigLookupHook hook, uintptr_t user) {
    config_lookup_hook = hook;
    config_lookup_user = user;
}
