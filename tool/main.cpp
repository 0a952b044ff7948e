#include <cstdio>
#include <cstring>

#include "hostid/hostid.h"
#include "platform/hostname.h"
#include "tool/output_check.h"
#include "tool/print.h"

namespace {

constexpr const char* kVersion = HOSTPRINT_VERSION;
constexpr const char* kSecondaryTitle = "Secondary Composite HostID";
constexpr int32_t kHostBufferSize = 1024;

struct Options {
    bool pause = true;
    bool all_ids = false;
    bool cloud_only = false;
    bool secondary = false;
    bool all_composite = false;
    bool cloud_attempt = true;
};

enum class Action {
    kVersion,
    kUsage,
    kAllIds,
    kCloud,
    kComposite2,
    kAllComposite,
    kNoCloud,
    kNoPause,
    kNoFormat,
    kTestAws,
    kTestAzure,
    kTestGoogle,
};

struct OptionName {
    const char* name;
    Action action;
};

constexpr OptionName kOptions[] = {
    {"-v", Action::kVersion},
    {"-h", Action::kUsage},
    {"-help", Action::kUsage},
    {"-allids", Action::kAllIds},
    {"-cloud", Action::kCloud},
    {"-composite2", Action::kComposite2},
    {"-allcomposite", Action::kAllComposite},
    {"-nocloud", Action::kNoCloud},
    {"-nopause", Action::kNoPause},
    {"-noformat", Action::kNoFormat},
    {"-testaws", Action::kTestAws},
    {"-testazure", Action::kTestAzure},
    {"-testgoogle", Action::kTestGoogle},
};

// Options are whole, case-sensitive names; null for anything else.
const OptionName* find_option(const char* argument) {
    for (const OptionName& option : kOptions) {
        if (strcmp(argument, option.name) == 0) return &option;
    }
    return nullptr;
}

void print_selection(const Options& options, const char* host) {
    const int32_t all_composite = options.all_composite ? 1 : 0;
    if (options.all_ids) {
        print_hostid_list(HOSTID_TYPE_COMPOSITE2, 0, kSecondaryTitle, host);
        if (options.cloud_attempt) print_cloud_hostids(host);
        print_composite_hostids(host, all_composite);
    } else if (options.cloud_only) {
        set_cloud_forced(1);
        print_cloud_hostids(host);
        set_cloud_forced(0);
    } else if (options.secondary) {
        print_hostid_list(HOSTID_TYPE_COMPOSITE2, 0, kSecondaryTitle, host);
    } else if (!options.cloud_attempt || print_cloud_hostids(host) != 1) {
        print_composite_hostids(host, all_composite);
    }
}

// One run, from the options to the pause; the exit code before the output
// is checked.
int run(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const OptionName* option = find_option(argv[i]);
        if (option == nullptr) {
            printf("%s: unknown option %s\n", argv[0], argv[i]);
            print_usage(argv[0]);
            return 1;
        }
        switch (option->action) {
            case Action::kVersion:
                printf("Vendrik Software Licensing Common HostID Tool v. %s\n", kVersion);
                return 0;
            case Action::kUsage: print_usage(argv[0]); return 0;
            case Action::kAllIds: options.all_ids = true; break;
            case Action::kCloud: options.cloud_only = true; break;
            case Action::kComposite2: options.secondary = true; break;
            case Action::kAllComposite: options.all_composite = true; break;
            case Action::kNoCloud: options.cloud_attempt = false; break;
            case Action::kNoPause: options.pause = false; break;
            case Action::kNoFormat: output_formatted = false; break;
            case Action::kTestAws: set_cloud_test_aws(); break;
            case Action::kTestAzure: set_cloud_test_azure(); break;
            case Action::kTestGoogle: set_cloud_test_google(); break;
        }
    }

    char host_buffer[kHostBufferSize] = {};
    platform::hostname_ops.net_startup();
    get_local_host_name(host_buffer, kHostBufferSize);
    platform::hostname_ops.net_cleanup();
    const char* host = host_buffer[0] != '\0' ? host_buffer : "localhost";

    print_selection(options, host);

    if (options.pause) {
        printf("\nPress the ENTER key to continue...");
        fflush(stdout);
        getchar();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int code = run(argc, argv);
    return exit_code_after_flush(stdout, stderr, argc > 0 ? argv[0] : "hostprint", code);
}
