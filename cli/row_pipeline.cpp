#include "row_pipeline.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>

#include "console.h"

namespace vaplox_cli {
namespace {

// Blocks held at once: one being read, the others computed, formatted or
// written; a slot is read again only once its text is out.
constexpr std::size_t blocks_in_flight = 4;
// Rows a worker takes at a time: the blocks in flight hold some eight chunks
// a worker, so that the workers stay busy whatever the rows cost, and a chunk
// is large enough that handing it over (a thread woken, on a shared core a
// switch) costs little against its rows.
constexpr std::size_t chunks_in_flight_per_worker = 8;
constexpr std::size_t fewest_chunk_rows = 64, most_chunk_rows = 512;

std::size_t chunk_rows_for(int workers) {
    const std::size_t rows_in_flight = blocks_in_flight * block_rows;
    return std::clamp(rows_in_flight / (chunks_in_flight_per_worker * static_cast<std::size_t>(workers)),
                      fewest_chunk_rows, most_chunk_rows);
}

struct Slot {
    RowBlock block;
    std::size_t chunks = 0;
    std::size_t formatted = 0;
    std::vector<std::string> texts; // one per chunk; their buffers go round and keep their room
};

struct Chunk {
    std::size_t block; // sequence number of the block
    std::size_t index;
};

// The blocks in flight and who may do what next. Every field but the slots'
// contents is guarded by the mutex; a slot's block is touched by the reader
// alone until it is published, then by the workers chunk by chunk, then by
// the writer alone until it is freed again.
class Pipeline {
  public:
    Pipeline(int compute_workers, int workers, const RowStages &stages)
        : compute_workers_(compute_workers), format_helpers_(workers > compute_workers),
          chunk_rows_(chunk_rows_for(workers)), stages_(stages) {}

    void reader();
    void worker(int number);
    // Writes the blocks in order on the calling thread until the last one.
    void writer(RowTotals &totals, Progress &progress);
    // Ends every stage early: standard output failed or a stage threw.
    void stop(std::exception_ptr failure);
    void rethrow() const {
        if (failure_) std::rethrow_exception(failure_);
    }

  private:
    Slot &slot(std::size_t block) { return slots_[block % blocks_in_flight]; }
    // The first row of a chunk and the one past its last.
    std::pair<std::size_t, std::size_t> rows_of(const Chunk &chunk, const Slot &source) const {
        const std::size_t first = chunk.index * chunk_rows_;
        return {first, std::min(first + chunk_rows_, source.block.count)};
    }
    bool computing_left() const { return compute_block_ < read_; }
    bool work_left() const { return !formats_.empty() || computing_left() || !ended_; }

    const int compute_workers_;
    const bool format_helpers_; // threads that only format
    const std::size_t chunk_rows_;
    const RowStages &stages_;
    Slot slots_[blocks_in_flight];
    std::mutex mutex_;
    std::condition_variable slot_free_, work_ready_, block_done_;
    std::size_t read_ = 0;    // blocks published by the reader
    bool ended_ = false;      // the reader found no more rows
    std::size_t written_ = 0; // blocks written out, their slots free again
    std::size_t compute_block_ = 0, compute_chunk_ = 0; // the next chunk to compute
    std::deque<Chunk> formats_;                          // computed chunks, oldest first
    bool stopped_ = false;
    std::exception_ptr failure_;
};

void Pipeline::stop(std::exception_ptr failure) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (failure && !failure_) failure_ = failure;
    stopped_ = true;
    slot_free_.notify_all();
    work_ready_.notify_all();
    block_done_.notify_all();
}

void Pipeline::reader() {
    try {
        for (std::size_t block = 0;; ++block) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                slot_free_.wait(lock, [&] { return stopped_ || block < written_ + blocks_in_flight; });
                if (stopped_) return;
            }
            Slot &target = slot(block);
            const bool more = stages_.read(target.block);
            if (more) {
                target.chunks = (target.block.count + chunk_rows_ - 1) / chunk_rows_;
                target.formatted = 0;
                if (target.texts.size() < target.chunks) target.texts.resize(target.chunks);
            }
            const std::lock_guard<std::mutex> lock(mutex_);
            if (more) ++read_;
            else ended_ = true;
            work_ready_.notify_all();
            block_done_.notify_all();
            if (!more) return;
        }
    } catch (...) {
        stop(std::current_exception());
    }
}

void Pipeline::worker(int number) {
    const bool computes = number < compute_workers_;
    // Text first, so that the writer is kept going; but where threads that
    // only format are there, those that compute leave it to them while there
    // is computing to do.
    const bool compute_first = computes && format_helpers_;
    std::string text;
    try {
        std::unique_lock<std::mutex> lock(mutex_);
        while (true) {
            work_ready_.wait(lock, [&] {
                return stopped_ || !formats_.empty() || (computes && computing_left()) ||
                       (ended_ && !work_left());
            });
            if (stopped_ || (ended_ && !work_left())) return;
            if (!formats_.empty() && !(compute_first && computing_left())) {
                const Chunk chunk = formats_.front();
                formats_.pop_front();
                lock.unlock();
                Slot &source = slot(chunk.block);
                const auto [first, last] = rows_of(chunk, source);
                // Into a string of this thread's own: texts side by side in
                // one vector share cache lines, and each append writes a length.
                text.clear();
                stages_.format(source.block, first, last, text);
                text.swap(source.texts[chunk.index]);
                lock.lock();
                if (++source.formatted == source.chunks) block_done_.notify_all();
                if (ended_ && !work_left()) work_ready_.notify_all();
            } else {
                const Chunk chunk{compute_block_, compute_chunk_};
                Slot &source = slot(chunk.block);
                if (++compute_chunk_ == source.chunks) {
                    ++compute_block_;
                    compute_chunk_ = 0;
                }
                lock.unlock();
                const auto [first, last] = rows_of(chunk, source);
                stages_.compute(number, source.block, first, last);
                lock.lock();
                formats_.push_back(chunk);
                work_ready_.notify_one();
            }
        }
    } catch (...) {
        stop(std::current_exception());
    }
}

void Pipeline::writer(RowTotals &totals, Progress &progress) {
    for (std::size_t block = 0;; ++block) {
        Slot &source = slot(block);
        {
            std::unique_lock<std::mutex> lock(mutex_);
            block_done_.wait(lock, [&] {
                return stopped_ || (block < read_ && source.formatted == source.chunks) || (ended_ && block == read_);
            });
            if (stopped_ || block == read_) return;
        }
        for (std::size_t k = 0; k < source.chunks; ++k)
            if (!write_stdout(source.texts[k])) {
                totals.written = false;
                stop(nullptr);
                return;
            }
        totals.rows += source.block.count;
        for (Outcome outcome : source.block.outcomes)
            if (outcome != Outcome::ok) ++totals.failed;
        progress.update(source.block.done);
        const std::lock_guard<std::mutex> lock(mutex_);
        ++written_;
        slot_free_.notify_one();
    }
}

} // namespace

// Values start as NaN, so a row that is not computed shows as missing. The strings are cleared in
// place, which lets a reused block keep their memory.
void RowBlock::reset(std::size_t rows, std::size_t properties) {
    count = rows;
    given.assign(2 * rows, 0.0);
    values.assign(rows * properties, std::numeric_limits<double>::quiet_NaN());
    outcomes.assign(rows, Outcome::ok);
    messages.resize(rows);
    for (std::string &message : messages) message.clear();
}

// Rows marked while reading keep their outcome and message. Only entries of rows [first, last) are
// written, so threads with separate ranges can share a block.
void compute_rows(Evaluator &evaluator, short language, RowBlock &block, std::size_t first, std::size_t last,
                  std::size_t properties) {
    for (std::size_t k = first; k < last; ++k) {
        if (block.outcomes[k] != Outcome::ok) continue;
        block.outcomes[k] = evaluator.evaluate(&block.given[2 * k], &block.values[k * properties]);
        if (block.outcomes[k] != Outcome::ok) block.messages[k] = message(language, outcome_message(block.outcomes[k]));
    }
}

RowTotals run_rows(int compute_workers, int format_workers, const RowStages &stages, Progress &progress) {
    RowTotals totals;
    const int workers = std::max({compute_workers, format_workers, 1});
    Pipeline pipeline(compute_workers, workers, stages);
    std::vector<std::thread> threads;
    threads.emplace_back([&pipeline] { pipeline.reader(); });
    for (int number = 0; number < workers; ++number)
        threads.emplace_back([&pipeline, number] { pipeline.worker(number); });
    try {
        pipeline.writer(totals, progress);
    } catch (...) {
        pipeline.stop(std::current_exception());
    }
    for (std::thread &thread : threads) thread.join();
    pipeline.rethrow();
    return totals;
}

} // namespace vaplox_cli
