/*
 * Splits rows into nearly equal consecutive slices and returns once all are done.
 */
#include "workers.h"

#include <thread>

namespace vaplox_cli {
namespace {

// Below this many rows a slice is not worth a thread.
constexpr std::size_t least_rows_per_worker = 16;

} // namespace

void run_block(int workers, std::size_t count, const SliceWork &work, std::vector<std::string> &texts) {
    std::size_t slices = workers > 1 ? static_cast<std::size_t>(workers) : 1;
    // For 40 rows and 8 workers, 40 / 16 gives 2 slices. Fewer than 16 rows, even none, still make
    // one slice.
    slices = std::max<std::size_t>(1, std::min(slices, count / least_rows_per_worker));
    texts.resize(slices);
    for (std::string &text : texts) text.clear();
    // 100 rows in 3 slices are cut at 0, 33, 66 and 100, without gap or overlap.
    const auto bounds = [count, slices](std::size_t slice) { return count * slice / slices; };
    std::vector<std::thread> threads;
    threads.reserve(slices - 1);
    for (std::size_t slice = 1; slice < slices; ++slice)
        threads.emplace_back([&, slice] {
            work(static_cast<int>(slice), bounds(slice), bounds(slice + 1), texts[slice]);
        });
    work(0, 0, bounds(1), texts[0]);
    for (std::thread &thread : threads) thread.join();
}

} // namespace vaplox_cli
