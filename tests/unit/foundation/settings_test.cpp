#include "foundation/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/unit/foundation/alloc_recorder.h"
#include "tests/unit/foundation/log_capture.h"

namespace {

// The environment as the lookup hook sees it; counts the lookups.
struct FakeEnvironment {
    std::map<std::string, std::string> variables;
    int lookups = 0;
};
FakeEnvironment* environment = nullptr;

const char* fake_lookup(const char* name, uintptr_t user) {
    EXPECT_EQ(user, 42u);
    ++environment->lookups;
    auto found = environment->variables.find(name);
    return found == environment->variables.end() ? nullptr : found->second.c_str();
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        environment = &env_;
        config_set_lookup_hook(fake_lookup, 42);
    }
    void TearDown() override {
        config_set_lookup_hook(nullptr, 0);
        environment = nullptr;
        for (const auto& record : records_) lib_free_tagged(record->current_text, "cfg");
    }
    SettingRecord* setting(int32_t type, const char* name, const char* default_text,
                           SettingValidator validator = nullptr) {
        records_.push_back(std::make_unique<SettingRecord>());
        return register_setting(records_.back().get(), type, name, 0x5A, default_text, validator);
    }

    FakeEnvironment env_;

private:
    std::vector<std::unique_ptr<SettingRecord>> records_;
};

TEST_F(SettingsTest, RegisterFillsTheRecordUnloaded) {
    SettingRecord* record = setting(SETTING_TYPE_INTEGER, "TRUG_UNIT_A", "5");
    EXPECT_EQ(record->type, SETTING_TYPE_INTEGER);
    EXPECT_EQ(record->flags, 0x5Au);
    EXPECT_STREQ(record->name, "TRUG_UNIT_A");
    EXPECT_STREQ(record->default_text, "5");
    EXPECT_EQ(record->current_text, nullptr);
    EXPECT_EQ(record->integer_value, 0);
    EXPECT_EQ(record->source, SETTING_SOURCE_NONE);
    EXPECT_EQ(env_.lookups, 0) << "loading is lazy";
}

struct LoadCase {
    const char* what;
    int32_t type;
    const char* default_text;
    const char* variable;  // null: not set
    const char* text;      // null: stays unloaded
    int64_t integer;
    int32_t source;
    bool announced;  // "config value taken from %s"
};

class Load : public SettingsTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(Load, FromTheEnvironmentElseTheDefault) {
    const LoadCase& c = GetParam();
    if (c.variable != nullptr) env_.variables["TRUG_UNIT_LOAD"] = c.variable;
    SettingRecord* record = setting(c.type, "TRUG_UNIT_LOAD", c.default_text);
    LogCapture capture;
    const char* text = config_get(record);
    if (c.text == nullptr) {
        EXPECT_EQ(text, nullptr);
    } else {
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, c.text);
    }
    EXPECT_EQ(config_to_integer(record), c.integer);
    EXPECT_EQ(record->source, c.source);
    EXPECT_EQ(env_.lookups, c.text == nullptr ? 2 : 1) << "an unloaded setting is tried again";
    std::vector<std::string> expected;
    if (c.announced) expected = {"config value taken from TRUG_UNIT_LOAD"};
    EXPECT_EQ(capture.texts(), expected);
    if (c.announced) {
        EXPECT_EQ(capture.lines()[0].format, "config value taken from %s");
        EXPECT_EQ(capture.lines()[0].level, LOG_LEVEL_WARNING);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Load,
    ::testing::Values(
        LoadCase{"boolean from the environment", SETTING_TYPE_BOOLEAN, "0", "YES", "YES", 1, 2, true},
        LoadCase{"rejected value falls back silently", SETTING_TYPE_BOOLEAN, "0", "On", "0", 0, 3, false},
        LoadCase{"integer default", SETTING_TYPE_INTEGER, "0x10", nullptr, "0x10", 16, 3, false},
        LoadCase{"duration from the environment", SETTING_TYPE_DURATION, "1m", "2h", "2h", 7200, 2, true},
        LoadCase{"text without default", SETTING_TYPE_TEXT, nullptr, nullptr, "", 0, 3, false},
        LoadCase{"unknown type is text", 9, "as is", nullptr, "as is", 0, 3, false},
        LoadCase{"boolean without default", SETTING_TYPE_BOOLEAN, nullptr, nullptr, nullptr, 0, 0, false},
        LoadCase{"date without default", SETTING_TYPE_DATE, nullptr, nullptr, nullptr, 0, 0, false},
        LoadCase{"directory without default", SETTING_TYPE_DIRECTORY, nullptr, nullptr, nullptr, 0, 0,
                 false},
        LoadCase{"integer out of range", SETTING_TYPE_INTEGER, "1", "9223372036854775808", "1", 1, 3,
                 false}));

struct DirectoryCase {
    std::string text;
    TrugStatus status;
    std::string stored;
};

class Directory : public SettingsTest, public ::testing::WithParamInterface<DirectoryCase> {};

TEST_P(Directory, AppendsOneBackslashWithinTheLengthBound) {
    SettingRecord* record = setting(SETTING_TYPE_DIRECTORY, "TRUG_UNIT_DIR", nullptr);
    EXPECT_EQ(config_set(record, GetParam().text.c_str(), SETTING_SOURCE_ENVIRONMENT), GetParam().status);
    if (GetParam().status == TRUG_OK) {
        EXPECT_EQ(std::string(record->current_text), GetParam().stored);
        EXPECT_EQ(record->integer_value, 0);
    } else {
        EXPECT_EQ(record->current_text, nullptr);
        EXPECT_EQ(record->source, SETTING_SOURCE_NONE);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, Directory,
    ::testing::Values(DirectoryCase{"/data/logs", 0, "/data/logs\\"},
                      DirectoryCase{"/data/logs/", 0, "/data/logs/"},
                      DirectoryCase{"C:\\data\\", 0, "C:\\data\\"}, DirectoryCase{"x", 0, "x\\"},
                      DirectoryCase{std::string(509, 'd'), 0, std::string(509, 'd') + "\\"},
                      DirectoryCase{std::string(508, 'd') + "/", 0, std::string(508, 'd') + "/"},
                      DirectoryCase{std::string(510, 'd'), 54, ""},
                      DirectoryCase{std::string(509, 'd') + "/", 54, ""}, DirectoryCase{"", 54, ""}));

struct Seen {
    std::string text;
    int64_t length;
    int64_t value;
    int calls = 0;
};
Seen seen;

int32_t recording_validator(SettingRecord*, const char* text, int64_t length, int64_t value) {
    seen.text = text;
    seen.length = length;
    seen.value = value;
    ++seen.calls;
    return text[0] == 'X' ? 52 : 0;
}

TEST_F(SettingsTest, ValidatorSeesTheFinalValueAndNeverTheDefault) {
    seen = Seen{};
    SettingRecord* dir = setting(SETTING_TYPE_DIRECTORY, "TRUG_UNIT_V1", "Xdefault", recording_validator);
    EXPECT_STREQ(config_get(dir), "Xdefault\\") << "a default is stored without validation";
    EXPECT_EQ(seen.calls, 0);

    EXPECT_EQ(config_set(dir, "/var/x", SETTING_SOURCE_ENVIRONMENT), TRUG_OK);
    EXPECT_EQ(seen.text, "/var/x\\");
    EXPECT_EQ(seen.length, 7);
    EXPECT_EQ(config_set(dir, "Xrefused", SETTING_SOURCE_ENVIRONMENT), 52) << "the validator's status";
    EXPECT_STREQ(config_get(dir), "/var/x\\") << "a refused value leaves the record as it was";

    SettingRecord* number = setting(SETTING_TYPE_DURATION, "TRUG_UNIT_V2", "1", recording_validator);
    EXPECT_EQ(config_set(number, "3m", 1), TRUG_OK);
    EXPECT_EQ(seen.value, 180);
    EXPECT_EQ(seen.calls, 3);
}

struct Heard {
    std::vector<std::string> texts;
    std::vector<uintptr_t> users;
};
Heard heard;

void listener(SettingRecord* record, uintptr_t user) {
    heard.texts.push_back(config_get(record));  // the new value is already in place
    heard.users.push_back(user);
}

TEST_F(SettingsTest, ListenersOfTheRecordHearEachStoredChangeOnce) {
    heard = Heard{};
    SettingRecord* watched = setting(SETTING_TYPE_INTEGER, "TRUG_UNIT_L1", "1");
    SettingRecord* other = setting(SETTING_TYPE_INTEGER, "TRUG_UNIT_L2", "1");
    SettingListener first, second, elsewhere;
    config_add_listener(&first, watched, listener, 1);
    config_add_listener(&elsewhere, other, listener, 3);
    config_add_listener(&second, watched, listener, 2);

    EXPECT_STREQ(config_get(watched), "1");
    EXPECT_EQ(config_set(watched, "25", SETTING_SOURCE_ENVIRONMENT), TRUG_OK);
    EXPECT_EQ(config_set(watched, "nope", SETTING_SOURCE_ENVIRONMENT), 54);
    config_remove_listener(&first);
    config_remove_listener(&second);
    config_remove_listener(&elsewhere);
    EXPECT_EQ(config_set(watched, "26", SETTING_SOURCE_ENVIRONMENT), TRUG_OK);

    // The load from the default, then "25", each heard by both, newest first.
    EXPECT_EQ(heard.texts, (std::vector<std::string>{"1", "1", "25", "25"}));
    EXPECT_EQ(heard.users, (std::vector<uintptr_t>{2, 1, 2, 1}));
    EXPECT_EQ(config_to_integer(watched), 26);
}

TEST_F(SettingsTest, StoringReplacesTheCfgCopy) {
    SettingRecord* record = setting(SETTING_TYPE_TEXT, "TRUG_UNIT_S", nullptr);
    ASSERT_EQ(config_set(record, "first", SETTING_SOURCE_ENVIRONMENT), TRUG_OK);
    AllocRecorder recorder;
    ASSERT_EQ(config_set(record, "second", SETTING_SOURCE_ENVIRONMENT), TRUG_OK);
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0].size, 7u);
    EXPECT_EQ(recorder.calls[0].tag, "cfg");
    EXPECT_EQ(recorder.calls[1].size, 0u);
    EXPECT_EQ(recorder.calls[1].tag, "cfg");

    // Without memory for the copy the record keeps its value.
    recorder.refuse = [](size_t, const char*) { return true; };
    EXPECT_EQ(config_set(record, "third", 1), TRUG_ERR_INVALID_VALUE);
    EXPECT_STREQ(record->current_text, "second");
    EXPECT_EQ(record->source, SETTING_SOURCE_ENVIRONMENT);
}

TEST(SettingsNull, ARecordIsRequired) {
    LogCapture capture(LOG_LEVEL_ERROR);
    EXPECT_STREQ(config_get(nullptr), "");
    EXPECT_EQ(config_to_integer(nullptr), 0);
    EXPECT_EQ(config_set(nullptr, "x", 2), TRUG_ERR_BAD_ARGUMENT);
    EXPECT_EQ(capture.texts(), (std::vector<std::string>{"config get called with null",
                                                          "config toInteger called with null",
                                                          "config set called with null"}));
}

// Through the process environment in its UTF-16 form.
class RealEnvironment : public ::testing::Test {
protected:
    void TearDown() override {
        unsetenv("TRUG_UNIT_ENV");
        unsetenv("TRUG_UNIT_ENV_BAD");
    }
};

TEST_F(RealEnvironment, ValueIsKeptInOneBufferReplacedAtEachFind) {
    setenv("TRUG_UNIT_ENV", "gr\xC3\xBC\xC3\x9F", 1);
    const char* first = config_env_lookup("TRUG_UNIT_ENV");
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first, "gr\xC3\xBC\xC3\x9F");
    ASSERT_NE(env_value_buffer, nullptr);
    EXPECT_EQ(env_value_buffer->text, first);

    EXPECT_EQ(config_env_lookup("TRUG_UNIT_ENV_UNSET"), nullptr);
    EXPECT_STREQ(first, "gr\xC3\xBC\xC3\x9F") << "a miss leaves the earlier value valid";

    const std::string long_value(150, 'v');
    setenv("TRUG_UNIT_ENV", long_value.c_str(), 1);
    EXPECT_EQ(config_env_lookup("TRUG_UNIT_ENV"), long_value);
    const std::string longer_value(160, 'w');
    setenv("TRUG_UNIT_ENV", longer_value.c_str(), 1);
    AllocRecorder recorder;
    EXPECT_EQ(config_env_lookup("TRUG_UNIT_ENV"), longer_value);
    // The old object's text block and the old object go first, then the new
    // object ("new") and its text block.
    std::vector<std::string> tags;
    for (const AllocCall& call : recorder.calls) tags.push_back(call.tag + (call.size ? "+" : "-"));
    EXPECT_EQ(tags, (std::vector<std::string>{"-", "new-", "new+", "+"}));
    ASSERT_EQ(recorder.calls.size(), 4u);
    EXPECT_EQ(recorder.calls[2].size, sizeof(Utf8Buffer));
    EXPECT_EQ(recorder.calls[3].size, 161u);

    // Without memory for the new object the value reads as not set.
    recorder.refuse = [](size_t, const char* tag) { return std::string(tag) == "new"; };
    EXPECT_EQ(config_env_lookup("TRUG_UNIT_ENV"), nullptr);
    EXPECT_EQ(env_value_buffer, nullptr);
    recorder.refuse = nullptr;
    EXPECT_EQ(config_env_lookup("TRUG_UNIT_ENV"), longer_value);
}

TEST_F(RealEnvironment, ValueThatIsNotUtf8ReadsAsEmptyWithTheWarning) {
    setenv("TRUG_UNIT_ENV_BAD", "a\xFF", 1);
    LogCapture capture;
    const char* value = config_env_lookup("TRUG_UNIT_ENV_BAD");
    ASSERT_NE(value, nullptr);
    EXPECT_STREQ(value, "");
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"invalid utf-16 characters"});
}

TEST_F(RealEnvironment, SettingLoadsFromTheVariable) {
    setenv("TRUG_UNIT_ENV", "0x2Am", 1);
    SettingRecord record;
    register_setting(&record, SETTING_TYPE_DURATION, "TRUG_UNIT_ENV", 0, "1", nullptr);
    EXPECT_EQ(config_to_integer(&record), 42 * 60);
    EXPECT_EQ(record.source, SETTING_SOURCE_ENVIRONMENT);
    setenv("TRUG_UNIT_ENV", "5", 1);
    EXPECT_EQ(config_to_integer(&record), 42 * 60) << "a loaded setting is not read again";
    lib_free_tagged(record.current_text, "cfg");
}

}  // namespace
