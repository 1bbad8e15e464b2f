// A file written under a temporary name beside its target and put in the
// target's place only when it is complete, so that a failed write leaves
// neither a partial file nor a damaged older one.
#ifndef VAPLOX_CHARTS_FILE_REPLACEMENT_H
#define VAPLOX_CHARTS_FILE_REPLACEMENT_H

#include <string>

namespace vaplox::charts {

class FileReplacement {
public:
    // Creates the temporary file; throws ChartError when the folder takes none.
    explicit FileReplacement(const std::string& target);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    const std::string& temporary() const { return temporary_; }
    // Puts the complete file in the target's place; throws ChartError when it cannot.
    void commit();

private:
    std::string target_;
    std::string temporary_;
    bool committed_ = false;
};

} // namespace vaplox::charts

#endif
