#include "file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "chart_builder.h"

namespace vaplox::charts {

namespace {

// Tries of a fresh name before giving up: others may be writing in the same folder.
constexpr int kNameTries = 100;

std::atomic<unsigned> name_counter{0};

// A link is followed, so that the file it names is replaced and the link stays.
std::string real_target(const std::string& target)
{
    std::error_code ec;
    if (std::filesystem::is_symlink(target, ec)) {
        const std::filesystem::path resolved = std::filesystem::canonical(target, ec);
        if (!ec) return resolved.string();
    }
    return target;
}

[[noreturn]] void fail(const std::string& target, int error)
{
    throw ChartError(ChartMessage::cannot_write, target + ": " + std::strerror(error));
}

} // namespace

FileReplacement::FileReplacement(const std::string& target) : target_(real_target(target))
{
    const std::filesystem::path path(target_);
    const std::string stem = (path.parent_path() / ("." + path.filename().string())).string();
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const std::string name =
            stem + "." + std::to_string(getpid()) + "-" + std::to_string(name_counter++) + ".tmp";
        // 0666 as for any new file, the umask applied.
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            fail(target, errno);
        }
        // A file replaced keeps its permissions.
        struct stat old {};
        if (stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) (void)fchmod(fd, old.st_mode & 07777);
        close(fd);
        temporary_ = name;
        return;
    }
    fail(target, EEXIST);
}

FileReplacement::~FileReplacement()
{
    if (!committed_) std::remove(temporary_.c_str());
}

void FileReplacement::commit()
{
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) fail(target_, errno);
    committed_ = true;
}

} // namespace vaplox::charts
