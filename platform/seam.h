// The seam between the library and the operating system.
//
// Each service is one table of function pointers, filled by the backend that
// the build selects (posix/ or win32/). A test swaps single entries by name
// and a ScopedOps guard puts the whole table back when it goes out of scope:
//
//     platform::ScopedOps<platform::AdapterOps> ops(platform::adapter_ops);
//     ops->get_adapters_info = fake_adapters;
#pragma once

namespace platform {

template <class Table>
class ScopedOps {
public:
    explicit ScopedOps(Table& live) : live_(live), saved_(live) {}
    ~ScopedOps() { live_ = saved_; }
    ScopedOps(const ScopedOps&) = delete;
    ScopedOps& operator=(const ScopedOps&) = delete;

    Table* operator->() { return &live_; }
    const Table& saved() const { return saved_; }

private:
    Table& live_;
    Table saved_;
};

}  // namespace platform
