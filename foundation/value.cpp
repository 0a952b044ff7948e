#include "foundation/value.h"

#include <cmath>
#include <cstdio>

#include "foundation/alloc.h"

namespace TrugUtil {
namespace {

// A union with an empty destructor keeps the compiler's exit-time
// destruction away from the singletons: only destroy_*_singleton runs the
// real destructor, once.
union NilSlot {
    constexpr NilSlot() : object() {}
    ~NilSlot() {}
    NilValue object;
};

union BooleanSlot {
    constexpr explicit BooleanSlot(bool value) : object(value) {}
    ~BooleanSlot() {}
    BooleanValue object;
};

__constinit NilSlot nil_singleton;
__constinit BooleanSlot true_singleton(true);
__constinit BooleanSlot false_singleton(false);

ValueDestroyObserver destroy_observer = nullptr;

constexpr double kSmallestNormalFloat = 1.1754943508222875e-38;  // 2^-126
constexpr double kRelativeTolerance = 1e-5;

// Both retain overloads: a compare-exchange loop, lock-free and sequentially
// consistent.
void add_reference(std::atomic<int32_t>& count) {
    int32_t seen = count.load();
    while (!count.compare_exchange_weak(seen, seen + 1)) {
    }
}

}  // namespace

__constinit Value* const value_singletons[3] = {
    &nil_singleton.object,
    &true_singleton.object,
    &false_singleton.object,
};

Value::~Value() {
    live_mark_ = 0;
    if (destroy_observer != nullptr) {
        destroy_observer(this);
    }
}

bool Value::is_number() const { return false; }
bool Value::is_integer() const { return false; }
bool Value::as_bool() const { return false; }
bool Value::bool_or(bool fallback) const { return fallback; }
double Value::as_number() const { return 0.0; }
const char* Value::as_text() const { return ""; }
const char* Value::display_text() const { return ""; }
Value* Value::item_at(int64_t) const { return nil_value(); }
Value* Value::value_at(const char*) const { return nil_value(); }
int32_t Value::print(bool) const { return std::printf("Not implemented.\n"); }

void Value::discard_keyed_value(uintptr_t, Value* value) {
    if (value != nullptr) {
        value->release();
    }
}

void Value::discard_value(Value* value) {
    if (value != nullptr) {
        value->release();
    }
}

void Value::clear() {}
void Value::reserve(int64_t) {}
void Value::shrink() {}
int64_t Value::count() const { return 0; }
int32_t Value::kind_code() const { return 0; }
const char* Value::kind_name() const { return "nil"; }

uint64_t Value::cached_code() {
    if (cached_code_ != 0) {
        return cached_code_;
    }
    const uint64_t code = compute_code();
    if (code != 0) {  // 0 is never kept: such a kind computes it anew
        cached_code_ = code;
    }
    return code;
}

ValueSequence Value::empty_sequence() { return ValueSequence{{0, 0, 0}}; }
ValueSequence Value::empty_sequence() const { return ValueSequence{{0, 0, 0}}; }

Value* Value::retain() {
    add_reference(reference_count_);
    return this;
}

const Value* Value::retain() const {
    add_reference(reference_count_);
    return this;
}

void Value::write_text(TextSink) const {}
void Value::seal() {}
bool Value::is_scalar() const { return true; }
bool Value::is_list() const { return false; }
bool Value::is_map() const { return false; }
bool Value::is_text() const { return false; }

bool Value::equals(const Value& other) const {
    if (is_number() && other.is_number()) {
        const double theirs = other.as_number();
        const double mine = as_number();
        return values_equal_approx(mine, theirs);
    }
    const int32_t their_kind = other.kind_code();
    if (their_kind != kind_code()) {
        return false;
    }
    return equals_same_kind(other);
}

void Value::release() {
    for (const Value* singleton : value_singletons) {
        if (this == singleton) {
            return;
        }
    }
    if (live_mark_ != VALUE_LIVE_MARK) {
        return;
    }
    int32_t count = reference_count_.load();
    while (!reference_count_.compare_exchange_weak(count, count - 1)) {
    }
    if (count - 1 == 0) {
        this->~Value();
        lib_free_tagged(this, "new");
    }
}

bool Value::equals_same_kind(const Value&) const { return true; }
uint64_t Value::compute_code() const { return 0; }

const char* NilValue::display_text() const { return "<nil>"; }

int32_t NilValue::print(bool newline) const { return std::printf("NULL%s", newline ? "\n" : ""); }

void NilValue::write_text(TextSink sink) const { sink("nil"); }

bool BooleanValue::as_bool() const { return value_; }
bool BooleanValue::bool_or(bool) const { return value_; }
const char* BooleanValue::display_text() const { return value_ ? "true" : "false"; }

int32_t BooleanValue::print(bool newline) const {
    return std::printf("%s%s", value_ ? "true" : "false", newline ? "\n" : "");
}

int32_t BooleanValue::kind_code() const { return 1; }
const char* BooleanValue::kind_name() const { return "boolean"; }
void BooleanValue::write_text(TextSink sink) const { sink(value_ ? "true" : "false"); }
bool BooleanValue::equals_same_kind(const Value& other) const { return other.as_bool() == value_; }
uint64_t BooleanValue::compute_code() const { return value_ ? 4 : 5; }

Value* nil_value() { return value_singletons[0]; }

Value* release_value(Value* value) {
    if (value != nullptr) {
        value->release();
    }
    return nil_value();
}

bool values_equal_approx(double a, double b) {
    double difference = a - b;
    if (std::fabs(difference) < kSmallestNormalFloat) {
        return true;
    }
    difference /= std::fabs(b) > std::fabs(a) ? b : a;
    return std::fabs(difference) <= kRelativeTolerance;
}

void destroy_nil_singleton() { nil_singleton.object.~NilValue(); }
void destroy_true_singleton() { true_singleton.object.~BooleanValue(); }
void destroy_false_singleton() { false_singleton.object.~BooleanValue(); }

void set_value_destroy_observer(ValueDestroyObserver observer) { destroy_observer = observer; }

}  // namespace TrugUtil
