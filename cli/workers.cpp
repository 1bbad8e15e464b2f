#include "workers.h"

#include <thread>
#include <vector>

namespace vaplox_cli {
namespace {

// Below this many rows a slice is not worth a thread.
constexpr std::size_t least_rows_per_worker = 16;

} // namespace

void run_block(int workers, std::size_t count, const SliceWork &work, std::string &out) {
    std::size_t slices = workers > 1 ? static_cast<std::size_t>(workers) : 1;
    if (count / least_rows_per_worker < slices) slices = count / least_rows_per_worker > 0 ? count / least_rows_per_worker : 1;
    if (slices == 1) {
        work(0, 0, count, out);
        return;
    }
    std::vector<std::string> texts(slices);
    std::vector<std::thread> threads;
    threads.reserve(slices - 1);
    const auto bounds = [count, slices](std::size_t slice) { return count * slice / slices; };
    for (std::size_t slice = 1; slice < slices; ++slice)
        threads.emplace_back([&, slice] {
            work(static_cast<int>(slice), bounds(slice), bounds(slice + 1), texts[slice]);
        });
    work(0, 0, bounds(1), texts[0]);
    for (std::thread &thread : threads) thread.join();
    for (const std::string &text : texts) out += text;
}

} // namespace vaplox_cli
