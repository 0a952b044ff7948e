// The reference-counted value classes.
//
// Nil, true and false exist once for the process as constant-initialised
// static objects; release leaves them alone. A heap value is allocated
// through the allocation hook with the tag "new" and is deleted by the
// release that takes its count from 1 to 0.
#pragma once

#include <atomic>
#include <cstdint>

namespace TrugUtil {

constexpr uint32_t VALUE_LIVE_MARK = 0xDEADCACA;

using TextSink = void (*)(const char* text);

// Three machine words, all 0 for an empty sequence.
struct ValueSequence {
    uintptr_t words[3];
};

class Core {
public:
    constexpr Core() : live_mark_(VALUE_LIVE_MARK), reference_count_(1) {}

    uint32_t live_mark() const { return live_mark_; }
    int32_t reference_count() const { return reference_count_.load(); }

protected:
    uint32_t live_mark_;
    mutable std::atomic<int32_t> reference_count_;
};

class Value : public Core {
public:
    constexpr Value() : cached_code_(0) {}
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;

    // The virtual table, in this order.
    virtual ~Value();
    virtual bool is_number() const;
    virtual bool is_integer() const;
    virtual bool as_bool() const;
    virtual bool bool_or(bool fallback) const;
    virtual double as_number() const;
    virtual const char* as_text() const;
    virtual const char* display_text() const;
    virtual Value* item_at(int64_t index) const;
    virtual Value* value_at(const char* key) const;
    virtual int32_t print(bool newline) const;
    virtual void discard_keyed_value(uintptr_t key, Value* value);
    virtual void discard_value(Value* value);
    virtual void clear();
    virtual void reserve(int64_t count);
    virtual void shrink();
    virtual int64_t count() const;
    virtual int32_t kind_code() const;
    virtual const char* kind_name() const;
    virtual uint64_t cached_code();
    virtual ValueSequence empty_sequence();
    virtual ValueSequence empty_sequence() const;
    virtual Value* retain();
    virtual const Value* retain() const;
    virtual void write_text(TextSink sink) const;
    virtual void seal();
    virtual bool is_scalar() const;
    virtual bool is_list() const;
    virtual bool is_map() const;
    virtual bool is_text() const;
    virtual bool equals(const Value& other) const;
    virtual void release();
    virtual bool equals_same_kind(const Value& other) const;
    virtual uint64_t compute_code() const;

protected:
    uint64_t cached_code_;
};

class NilValue : public Value {
public:
    constexpr NilValue() {}

    const char* display_text() const override;
    int32_t print(bool newline) const override;
    void write_text(TextSink sink) const override;
};

class BooleanValue : public Value {
public:
    constexpr explicit BooleanValue(bool value) : value_(value) {}

    bool as_bool() const override;
    bool bool_or(bool fallback) const override;
    const char* display_text() const override;
    int32_t print(bool newline) const override;
    int32_t kind_code() const override;
    const char* kind_name() const override;
    void write_text(TextSink sink) const override;
    bool equals_same_kind(const Value& other) const override;
    uint64_t compute_code() const override;

private:
    bool value_;
};

// nil, true, false.
extern Value* const value_singletons[3];

// The nil singleton; its count is not touched.
Value* nil_value();
// Releases `value` (null: nothing) and answers nil, for storing back.
Value* release_value(Value* value);
bool values_equal_approx(double a, double b);

// Run each singleton's destructor in place; registered with atexit at start-up.
void destroy_nil_singleton();
void destroy_true_singleton();
void destroy_false_singleton();

// Called at the end of every value destructor; for tests.
using ValueDestroyObserver = void (*)(const Value* value);
void set_value_destroy_observer(ValueDestroyObserver observer);

}  // namespace TrugUtil
