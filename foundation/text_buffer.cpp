#include "foundation/text_buffer.h"

#include "foundation/alloc.h"
#include "foundation/log.h"
#include "platform/text.h"

namespace {

template <class Buffer>
Buffer* set_failed(Buffer* object) {
    object->ok = false;
    object->length = 0;
    object->text = object->inline_buffer;
    object->text[0] = 0;
    return object;
}

template <class Buffer>
void release(Buffer* object) {
    if (object->text != object->inline_buffer) {
        lib_free(object->text);
    }
}

// Both directions: ask for the size with the terminator, place the result
// inline or on the heap by that size, convert.
template <class Buffer, class Input, class Unit>
Buffer* convert(Buffer* object, const Input* input, int (*op)(const Input*, int, Unit*, int),
                const char* warning) {
    const int needed = op(input, -1, nullptr, 0);
    if (needed <= 0) {
        log_warning(warning);
        return set_failed(object);
    }
    object->text = object->inline_buffer;
    if (needed > kTextBufferInlineUnits) {
        void* block = lib_malloc(static_cast<size_t>(needed) * sizeof(Unit));
        if (block == nullptr) {
            return set_failed(object);  // users expect ok false with an empty text
        }
        object->text = static_cast<Unit*>(block);
    }
    if (op(input, -1, object->text, needed) != needed) {
        release(object);
        return set_failed(object);
    }
    object->ok = true;
    object->length = needed - 1;
    return object;
}

}  // namespace

Utf8Buffer* utf8_from_utf16(Utf8Buffer* object, const char16_t* input) {
    return convert(object, input, platform::text_ops.utf16_to_utf8, "invalid utf-16 characters");
}

Utf16Buffer* utf16_from_utf8(Utf16Buffer* object, const char* input) {
    return convert(object, input, platform::text_ops.utf8_to_utf16, "invalid utf-8 characters");
}

void text_buffer_release(Utf8Buffer* object) { release(object); }

void text_buffer_release(Utf16Buffer* object) { release(object); }
