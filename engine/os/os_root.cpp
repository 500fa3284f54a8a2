#include "os_root.h"

#include <mutex>

namespace kestrune::os {
namespace {

std::mutex private_mutex;
std::optional<std::vector<std::string>> private_override;

}  // namespace

void set_private_folders(std::optional<std::vector<std::string>> folders) {
    const std::lock_guard lock(private_mutex);
    private_override = std::move(folders);
}

std::vector<std::string> private_folders() {
    {
        const std::lock_guard lock(private_mutex);
        if (private_override) return *private_override;
    }
    return private_folders_from_environment();
}

}  // namespace kestrune::os
