#include "foundation/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "tests/unit/capture.h"
#include "tests/unit/foundation/alloc_recorder.h"

namespace {

using TrugUtil::BooleanValue;
using TrugUtil::NilValue;
using TrugUtil::Value;

Value* nil() { return TrugUtil::value_singletons[0]; }
Value* yes() { return TrugUtil::value_singletons[1]; }
Value* no() { return TrugUtil::value_singletons[2]; }

std::vector<std::string> written;
void text_sink(const char* text) { written.push_back(text); }

struct Printed {
    std::string text;
    int32_t count;
};
Printed print_of(const Value* value, bool newline) {
    int32_t count = 0;
    const std::string text = captured_stdout([&] { count = value->print(newline); });
    return {text, count};
}

struct KindCase {
    const char* what;
    Value* (*value)();
    const char* display;
    const char* kind_name;
    int32_t kind_code;
    bool as_bool;
    bool or_true;
    bool or_false;
    uint64_t code;
    const char* written;
    const char* print_newline;
    const char* print_plain;
};

class Kinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(Kinds, AnswerTheirFixedForms) {
    const KindCase& c = GetParam();
    Value* v = c.value();
    EXPECT_EQ(v->live_mark(), TrugUtil::VALUE_LIVE_MARK);
    EXPECT_STREQ(v->display_text(), c.display);
    EXPECT_STREQ(v->kind_name(), c.kind_name);
    EXPECT_EQ(v->kind_code(), c.kind_code);
    EXPECT_EQ(v->as_bool(), c.as_bool);
    EXPECT_EQ(v->bool_or(true), c.or_true);
    EXPECT_EQ(v->bool_or(false), c.or_false);
    EXPECT_EQ(v->cached_code(), c.code);
    EXPECT_EQ(v->cached_code(), c.code) << "the second call answers the same";
    written.clear();
    v->write_text(text_sink);
    EXPECT_EQ(written, std::vector<std::string>{c.written});

    const Printed with = print_of(v, true);
    EXPECT_EQ(with.text, c.print_newline);
    EXPECT_EQ(with.count, static_cast<int32_t>(strlen(c.print_newline)));
    const Printed without = print_of(v, false);
    EXPECT_EQ(without.text, c.print_plain);
    EXPECT_EQ(without.count, static_cast<int32_t>(strlen(c.print_plain)));

    // What every kind of this system answers alike.
    EXPECT_FALSE(v->is_number());
    EXPECT_FALSE(v->is_integer());
    EXPECT_EQ(v->as_number(), 0.0);
    EXPECT_STREQ(v->as_text(), "");
    EXPECT_EQ(v->item_at(0), nil());
    EXPECT_EQ(v->value_at("k"), nil());
    EXPECT_EQ(v->count(), 0);
    EXPECT_TRUE(v->is_scalar());
    EXPECT_FALSE(v->is_list() || v->is_map() || v->is_text());
    const TrugUtil::ValueSequence sequence = v->empty_sequence();
    const TrugUtil::ValueSequence const_sequence = static_cast<const Value*>(v)->empty_sequence();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sequence.words[i], 0u);
        EXPECT_EQ(const_sequence.words[i], 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Singletons, Kinds,
    ::testing::Values(
        KindCase{"nil", nil, "<nil>", "nil", 0, false, true, false, 0, "nil", "NULL\n", "NULL"},
        KindCase{"true", yes, "true", "boolean", 1, true, true, true, 4, "true", "true\n", "true"},
        KindCase{"false", no, "false", "boolean", 1, false, false, false, 5, "false", "false\n",
                 "false"}));

TEST(Value, CachedCodeIsStoredOnlyWhenNotZero) {
    struct Peek : BooleanValue {
        using BooleanValue::BooleanValue;
        uint64_t stored() const { return cached_code_; }
    };
    Peek fresh(true);
    EXPECT_EQ(fresh.stored(), 0u);
    EXPECT_EQ(fresh.cached_code(), 4u);
    EXPECT_EQ(fresh.stored(), 4u);
    struct NilPeek : NilValue {
        uint64_t stored() const { return cached_code_; }
    };
    NilPeek empty;
    EXPECT_EQ(empty.cached_code(), 0u);
    EXPECT_EQ(empty.stored(), 0u);
}

TEST(Value, BaseClassAnswersTheDefaults) {
    const Value base;
    const Printed with = print_of(&base, true);
    const Printed without = print_of(&base, false);
    EXPECT_EQ(with.text, "Not implemented.\n");
    EXPECT_EQ(without.text, "Not implemented.\n");
    EXPECT_EQ(with.count, 17);
    EXPECT_STREQ(base.display_text(), "");
    EXPECT_STREQ(base.kind_name(), "nil");
    EXPECT_EQ(base.kind_code(), 0);
    written.clear();
    base.write_text(text_sink);
    EXPECT_TRUE(written.empty());
}

struct EqualsCase {
    Value* (*a)();
    Value* (*b)();
    bool equal;
};

class Equals : public ::testing::TestWithParam<EqualsCase> {};

TEST_P(Equals, ByKindThenByValue) {
    EXPECT_EQ(GetParam().a()->equals(*GetParam().b()), GetParam().equal);
    EXPECT_EQ(GetParam().b()->equals(*GetParam().a()), GetParam().equal);
}

INSTANTIATE_TEST_SUITE_P(Pairs, Equals,
                         ::testing::Values(EqualsCase{nil, nil, true}, EqualsCase{yes, yes, true},
                                           EqualsCase{yes, no, false}, EqualsCase{no, no, true},
                                           EqualsCase{nil, no, false}, EqualsCase{nil, yes, false}));

struct ApproxCase {
    double a;
    double b;
    bool equal;
};

class Approx : public ::testing::TestWithParam<ApproxCase> {};

TEST_P(Approx, RelativeToTheLargerOperand) {
    EXPECT_EQ(TrugUtil::values_equal_approx(GetParam().a, GetParam().b), GetParam().equal)
        << GetParam().a << " " << GetParam().b;
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Pairs, Approx,
    ::testing::Values(ApproxCase{0.0, 1e-39, true}, ApproxCase{0.0, 1e-37, false},
                      ApproxCase{-0.0, 0.0, true}, ApproxCase{1.0, 1.00001, true},
                      ApproxCase{1.0, 1.0001, false}, ApproxCase{1000.0, 1000.01, true},
                      ApproxCase{1000.0, 1000.02, false}, ApproxCase{1e-30, -1e-30, false},
                      ApproxCase{kInf, kInf, false}, ApproxCase{kNaN, kNaN, false},
                      ApproxCase{1.00001, 1.0, true}, ApproxCase{-5.0, -5.00004, true}));

// Singleton counts only rise: each test looks at its own change.
TEST(Counting, ReleaseLeavesSingletonsAloneRetainRaisesThem) {
    for (Value* singleton : TrugUtil::value_singletons) {
        const int32_t before = singleton->reference_count();
        singleton->release();
        EXPECT_EQ(singleton->reference_count(), before);
        EXPECT_EQ(singleton->live_mark(), TrugUtil::VALUE_LIVE_MARK);
    }
    const int32_t before = nil()->reference_count();
    EXPECT_EQ(nil()->retain(), nil());
    EXPECT_EQ(nil()->reference_count(), before + 1);
    nil()->release();
    EXPECT_EQ(nil()->reference_count(), before + 1) << "no release lowers a singleton";
    EXPECT_EQ(TrugUtil::nil_value(), nil());
    EXPECT_EQ(TrugUtil::nil_value()->reference_count(), before + 1);
}

std::vector<const Value*> destroyed;
void note_destroyed(const Value* value) { destroyed.push_back(value); }

// A heap value as the library would make one: hook storage tagged "new".
BooleanValue* heap_boolean(bool value) {
    void* storage = lib_malloc_tagged(sizeof(BooleanValue), "new");
    return new (storage) BooleanValue(value);
}

class HeapValue : public ::testing::Test {
protected:
    void SetUp() override {
        destroyed.clear();
        TrugUtil::set_value_destroy_observer(note_destroyed);
    }
    void TearDown() override { TrugUtil::set_value_destroy_observer(nullptr); }
};

TEST_F(HeapValue, LastReleaseDestroysAndGivesTheStorageBackOnce) {
    AllocRecorder recorder;
    BooleanValue* value = heap_boolean(true);
    ASSERT_EQ(value->retain(), value);
    EXPECT_EQ(value->reference_count(), 2);
    value->release();
    EXPECT_EQ(value->reference_count(), 1);
    EXPECT_TRUE(destroyed.empty());
    const size_t calls_before = recorder.calls.size();

    value->release();
    EXPECT_EQ(destroyed, std::vector<const Value*>{value});
    ASSERT_EQ(recorder.calls.size(), calls_before + 1) << "exactly one hook call on deletion";
    EXPECT_EQ(recorder.calls.back().size, 0u);
    EXPECT_EQ(recorder.calls.back().tag, "new");
    EXPECT_TRUE(recorder.calls.back().had_block);
}

TEST_F(HeapValue, ObjectWithoutTheLiveMarkIsLeftAlone) {
    // A live object whose mark is gone, as after a stray destructor.
    struct Unmarked : BooleanValue {
        Unmarked() : BooleanValue(true) { live_mark_ = 0; }
    };
    AllocRecorder recorder;
    Unmarked* value = new (lib_malloc_tagged(sizeof(Unmarked), "new")) Unmarked;
    const size_t calls_before = recorder.calls.size();
    value->release();
    EXPECT_EQ(recorder.calls.size(), calls_before);
    EXPECT_EQ(value->reference_count(), 1);
    EXPECT_TRUE(destroyed.empty());
    value->~Unmarked();
    lib_free_tagged(value, "new");
}

TEST_F(HeapValue, DiscardAndReleaseValueReleaseWhatTheyAreGiven) {
    AllocRecorder recorder;
    EXPECT_EQ(TrugUtil::release_value(nullptr), nil());
    nil()->discard_value(nullptr);
    nil()->discard_keyed_value(7, nullptr);
    EXPECT_TRUE(recorder.calls.empty()) << "null releases nothing";

    BooleanValue* a = heap_boolean(true);
    BooleanValue* b = heap_boolean(true);
    BooleanValue* c = heap_boolean(true);
    yes()->discard_value(a);
    no()->discard_keyed_value(99, b);
    EXPECT_EQ(TrugUtil::release_value(c), nil());
    EXPECT_EQ(destroyed, (std::vector<const Value*>{a, b, c}));
    EXPECT_EQ(recorder.releases().size(), 3u);
}

TEST_F(HeapValue, CountsStayExactUnderConcurrentRetainAndRelease) {
    BooleanValue* value = heap_boolean(true);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([value] {
            for (int i = 0; i < 10000; ++i) {
                value->retain();
                value->release();
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(value->reference_count(), 1);
    EXPECT_TRUE(destroyed.empty());
    value->release();
    EXPECT_EQ(destroyed.size(), 1u);
}

// The virtual table holds the operations in their fixed order; the
// destructor takes the first two slots (complete and deleting).
template <class Member>
ptrdiff_t slot_of(Member member) {
    static_assert(sizeof(Member) == 2 * sizeof(ptrdiff_t), "Itanium member pointer");
    ptrdiff_t raw[2];
    memcpy(raw, &member, sizeof raw);
    return (raw[0] - 1) / static_cast<ptrdiff_t>(sizeof(void*));
}

TEST(VirtualTable, OperationsStandInTheirOrder) {
    const std::vector<ptrdiff_t> slots = {
        slot_of(&Value::is_number),
        slot_of(&Value::is_integer),
        slot_of(&Value::as_bool),
        slot_of(&Value::bool_or),
        slot_of(&Value::as_number),
        slot_of(&Value::as_text),
        slot_of(&Value::display_text),
        slot_of(&Value::item_at),
        slot_of(&Value::value_at),
        slot_of(&Value::print),
        slot_of(&Value::discard_keyed_value),
        slot_of(&Value::discard_value),
        slot_of(&Value::clear),
        slot_of(&Value::reserve),
        slot_of(&Value::shrink),
        slot_of(&Value::count),
        slot_of(&Value::kind_code),
        slot_of(&Value::kind_name),
        slot_of(&Value::cached_code),
        slot_of(static_cast<TrugUtil::ValueSequence (Value::*)()>(&Value::empty_sequence)),
        slot_of(static_cast<TrugUtil::ValueSequence (Value::*)() const>(&Value::empty_sequence)),
        slot_of(static_cast<Value* (Value::*)()>(&Value::retain)),
        slot_of(static_cast<const Value* (Value::*)() const>(&Value::retain)),
        slot_of(&Value::write_text),
        slot_of(&Value::seal),
        slot_of(&Value::is_scalar),
        slot_of(&Value::is_list),
        slot_of(&Value::is_map),
        slot_of(&Value::is_text),
        slot_of(&Value::equals),
        slot_of(&Value::release),
        slot_of(&Value::equals_same_kind),
        slot_of(&Value::compute_code),
    };
    ASSERT_EQ(slots.size(), 33u) << "33 operations after the destructor";
    for (size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots[i], static_cast<ptrdiff_t>(i + 2)) << i;
}

TEST(Layout, FieldsFollowTheTablePointerInOrder) {
    // The live mark right behind the table pointer, then the count, the
    // cached code, and a boolean's value.
    const unsigned char* base = reinterpret_cast<const unsigned char*>(yes());
    uint32_t mark;
    memcpy(&mark, base + sizeof(void*), sizeof mark);
    EXPECT_EQ(mark, TrugUtil::VALUE_LIVE_MARK);
    int32_t count;
    memcpy(&count, base + sizeof(void*) + 4, sizeof count);
    EXPECT_EQ(count, yes()->reference_count());
    EXPECT_EQ(base[sizeof(void*) + 16], 1) << "true's stored value";
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(no())[sizeof(void*) + 16], 0);
}

}  // namespace
