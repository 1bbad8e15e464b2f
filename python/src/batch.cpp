// Loops over arrays of given values. Each state gets fresh records, so that no
// answer depends on the states before it; a failed state leaves NaN in every
// value and its outcome in the status field.
#include "batch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>
#include <thread>

#include "h2olib.h"

namespace vaplox_py {

namespace {

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

void put_value(const RecordLayout& out, std::size_t i, std::size_t k, double value)
{
    std::memcpy(out.base + i * out.record_size + out.offsets[k], &value, sizeof value);
}

void put_outcome(const RecordLayout& out, std::size_t i, Outcome outcome)
{
    const std::int16_t code = outcome;
    std::memcpy(out.base + i * out.record_size + out.status_offset, &code, sizeof code);
}

void put_failure(const RecordLayout& out, std::size_t i, Outcome outcome)
{
    for (std::size_t k = 0; k < out.offsets.size(); ++k)
        put_value(out, i, k, not_a_number);
    put_outcome(out, i, outcome);
}

bool is_two_value(short type) { return type <= GIVEN_XP; }

// A state the library did not find, after the calculation on this thread: as
// the library tells it, outside the table or without a single state.
Outcome failure_outcome()
{
    return h2o_outcome() == H2O_OUTCOME_OUT_OF_DOMAIN ? OUTCOME_OUT_OF_DOMAIN : OUTCOME_NO_SOLUTION;
}

computestruct request_record(const StateRequest& request)
{
    computestruct cs{};
    for (short idx : request.props)
        cs.compute[idx] = 1;
    return cs;
}

void states_chunk(const StateRequest& request, const Inputs& in, const RecordLayout& out,
                  std::size_t begin, std::size_t end)
{
    computestruct cs = request_record(request);
    h2ostruct rec;
    for (std::size_t i = begin; i < end; ++i) {
        const double first = in.first[i];
        const double second = is_two_value(request.type) ? in.second[i] : 0.0;
        if (!std::isfinite(first) || !std::isfinite(second)) {
            put_failure(out, i, OUTCOME_OUT_OF_DOMAIN);
            continue;
        }
        comp_struct_init(&cs);
        short status = H2O_OK;
        h2o_func(first, second, request.type, request.unitsys, &rec, &cs, &status);
        if (status != H2O_OK) {
            put_failure(out, i, failure_outcome());
            continue;
        }
        for (std::size_t k = 0; k < request.props.size(); ++k) {
            const short idx = request.props[k];
            put_value(out, i, k, cs.computed[idx] ? rec.prop[idx] : not_a_number);
        }
        put_outcome(out, i, OUTCOME_OK);
    }
}

void derivatives_chunk(const DerivativeRequest& request, const Inputs& in,
                       const RecordLayout& out, std::size_t begin, std::size_t end)
{
    constexpr short solve_afresh = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const double first = in.first[i];
        const double second = in.second[i];
        if (!std::isfinite(first) || !std::isfinite(second)) {
            put_failure(out, i, OUTCOME_OUT_OF_DOMAIN);
            continue;
        }
        short status = H2O_OK;
        const double value = derive(request.x, request.y, request.z, first, second,
                                    request.type, request.unitsys, solve_afresh, &status);
        if (status == H2O_OK) {
            put_value(out, i, 0, value);
            put_outcome(out, i, OUTCOME_OK);
        } else if (status == H2O_ERR_DERIVVAR) {
            put_failure(out, i, OUTCOME_UNDEFINED);
        } else {
            put_failure(out, i, failure_outcome());
        }
    }
}

// Splits [0, count) into contiguous chunks, one per thread; the calling thread
// takes the first, and any chunk whose thread the system refuses to start.
// Each thread computes in the library's evaluation context of its own.
template <class Chunk>
void run_chunks(std::size_t count, unsigned threads, Chunk chunk)
{
    const std::size_t parts = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(count, 1));
    const std::size_t size = (count + parts - 1) / parts;
    auto range = [&](std::size_t part) {
        const std::size_t begin = std::min(count, part * size);
        chunk(begin, std::min(count, begin + size));
    };
    std::vector<std::thread> workers;
    std::vector<std::size_t> left_over{0};
    for (std::size_t part = 1; part < parts; ++part) {
        try {
            workers.emplace_back(range, part);
        } catch (const std::system_error&) {
            left_over.push_back(part);
        }
    }
    for (std::size_t part : left_over)
        range(part);
    for (auto& worker : workers)
        worker.join();
}

} // namespace

void solve_states(const StateRequest& request, const Inputs& in, const RecordLayout& out,
                  unsigned threads)
{
    run_chunks(in.count, threads, [&](std::size_t begin, std::size_t end) {
        states_chunk(request, in, out, begin, end);
    });
}

void solve_derivatives(const DerivativeRequest& request, const Inputs& in, const RecordLayout& out,
                       unsigned threads)
{
    run_chunks(in.count, threads, [&](std::size_t begin, std::size_t end) {
        derivatives_chunk(request, in, out, begin, end);
    });
}

} // namespace vaplox_py
