// The group reshape's step system, held by its envelope (see the header).
#include "FaceChangeGroupSolve.h"

#include <algorithm>
#include <cmath>

namespace kwm::facechange {

namespace {

// A pivot this small against the diagonal it came from is no pivot: the damped matrix is
// singular there to rounding (a direction neither the rows nor the damping hold).
constexpr double kPivot = 1e-13;

// Nodes tied to more than this share of all (a coarse field's nodes beside pole-by-pole ones)
// go last, so that the others' order stays narrow.
constexpr double kDenseShare = 0.25;

// Two sums taken side by side, lane by lane.
typedef double Pair __attribute__((vector_size(16)));

// Reverse Cuthill-McKee over the nodes: each component from a node of least ties, breadth first,
// neighbours by rising ties; the order reversed, so that rows of nodes tied together sit close.
// Nodes tied to nearly all come last, where their full rows cost only their own length.
std::vector<int> NarrowOrder(const std::vector<std::vector<int>> &ties)
{
    const int n = int(ties.size());
    const size_t limit = std::max<size_t>(64, size_t(kDenseShare * n));
    std::vector<char> dense(n, 0);
    for (int i = 0; i < n; ++i)
        dense[i] = ties[i].size() > limit;
    std::vector<int> byTies;
    for (int i = 0; i < n; ++i)
        if (!dense[i])
            byTies.push_back(i);
    std::stable_sort(byTies.begin(), byTies.end(), [&](int a, int b) { return ties[a].size() < ties[b].size(); });
    std::vector<char> seen(dense);
    std::vector<int> order;
    order.reserve(n);
    std::vector<int> next;
    for (int start : byTies) {
        if (seen[start])
            continue;
        seen[start] = 1;
        size_t head = order.size();
        order.push_back(start);
        while (head < order.size()) {
            const int at = order[head++];
            next.clear();
            for (int m : ties[at])
                if (!seen[m]) {
                    seen[m] = 1;
                    next.push_back(m);
                }
            std::stable_sort(next.begin(), next.end(), [&](int a, int b) { return ties[a].size() < ties[b].size(); });
            order.insert(order.end(), next.begin(), next.end());
        }
    }
    std::reverse(order.begin(), order.end());
    for (int i = 0; i < n; ++i)
        if (dense[i])
            order.push_back(i);
    return order;
}

} // namespace

void GroupSystem::Lay(int nodes, const std::vector<std::vector<int>> &given)
{
    // The ties both ways, without repeats. A node's given list repeats its ties many times over
    // (every sample reaching it lists all it reaches): each tie is taken once per list, so that
    // only the two ways round are left to sort out.
    std::vector<std::vector<int>> ties(nodes);
    std::vector<int> lastFrom(nodes, -1);
    for (int a = 0; a < nodes && a < int(given.size()); ++a)
        for (int b : given[a])
            if (b != a && b >= 0 && b < nodes && lastFrom[b] != a) {
                lastFrom[b] = a;
                ties[a].push_back(b);
                ties[b].push_back(a);
            }
    for (std::vector<int> &t : ties) {
        std::sort(t.begin(), t.end());
        t.erase(std::unique(t.begin(), t.end()), t.end());
    }
    const std::vector<int> order = NarrowOrder(ties);
    std::vector<int> nodePlace(nodes);
    for (int p = 0; p < nodes; ++p)
        nodePlace[order[p]] = p;
    m_n = 3 * nodes;
    m_place.assign(m_n, 0);
    for (int a = 0; a < nodes; ++a)
        for (int c = 0; c < 3; ++c)
            m_place[3 * a + c] = 3 * nodePlace[a] + c;
    // Each row's envelope reaches back to the first unknown of its earliest tied node.
    m_first.assign(m_n, 0);
    m_start.assign(m_n + 1, 0);
    for (int p = 0; p < nodes; ++p) {
        int first = p;
        for (int m : ties[order[p]])
            first = std::min(first, nodePlace[m]);
        for (int c = 0; c < 3; ++c) {
            const int r = 3 * p + c;
            m_first[r] = 3 * first;
            m_start[r + 1] = m_start[r] + size_t(r - m_first[r] + 1);
        }
    }
    m_normal.assign(m_start[m_n], 0.0);
    m_smooth.assign(m_start[m_n], 0.0);
    m_rhs.assign(m_n, 0.0);
}

void GroupSystem::Zero()
{
    std::fill(m_normal.begin(), m_normal.end(), 0.0);
    std::fill(m_rhs.begin(), m_rhs.end(), 0.0);
}

long long GroupSystem::Slot(int r, int c) const
{
    if (c < m_first[r] || c > r)
        return -1;
    return (long long)(m_start[r] + size_t(c - m_first[r]));
}

bool GroupSystem::AddRow(const std::vector<std::pair<int, double>> &row, double b)
{
    // By place, each unknown once (a row's parts often reach the same unknowns).
    m_row.clear();
    for (const auto &[r, a] : row)
        m_row.emplace_back(m_place[r], a);
    std::sort(m_row.begin(), m_row.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
    size_t n = 0;
    for (size_t k = 0; k < m_row.size(); ++k) {
        if (n > 0 && m_row[n - 1].first == m_row[k].first)
            m_row[n - 1].second += m_row[k].second;
        else
            m_row[n++] = m_row[k];
    }
    m_row.resize(n);
    // The envelope holds the whole row where its last unknown's row reaches its first.
    for (size_t k = 1; k < n; ++k)
        if (m_first[m_row[k].first] > m_row[0].first)
            return false;
    for (size_t k = 0; k < n; ++k) {
        const auto &[pr, a] = m_row[k];
        m_rhs[pr] += a * b;
        const size_t base = m_start[pr];
        const int first = m_first[pr];
        for (size_t j = 0; j <= k; ++j)
            m_normal[base + size_t(m_row[j].first - first)] += a * m_row[j].second;
    }
    return true;
}

void GroupSystem::AddSmooth(int r, int c, double value)
{
    const int pr = std::max(m_place[r], m_place[c]), pc = std::min(m_place[r], m_place[c]);
    const long long s = Slot(pr, pc);
    if (s >= 0)
        m_smooth[size_t(s)] += value;
}

bool GroupSystem::Factor()
{
    // Row r's entry at column c sits at off(r) + c.
    double *L = m_factor.data();
    auto off = [&](int r) { return (long long)m_start[r] - m_first[r]; };
    // Each entry's sum runs over its columns in rising order, as a plain row-by-row factor takes
    // it (the same roundings, so the same factor to the bit). A node's three rows share their
    // envelope and need only earlier nodes' rows below their own block, so their sums there are
    // taken side by side, two columns at a time: six sums at once in place of one after another
    // (each sum waits on its last subtraction; side by side they overlap).
    for (int r0 = 0; r0 < m_n; r0 += 3) {
        const int f = m_first[r0];
        // The three rows, each indexed by column.
        double *const p0 = L + off(r0), *const p1 = L + off(r0 + 1), *const p2 = L + off(r0 + 2);
        int j = f;
        for (; j + 1 < r0; j += 2) {
            const double *const q = L + off(j), *const q1 = L + off(j + 1);
            const int from = std::max(f, m_first[j]), from1 = std::max(f, m_first[j + 1]);
            double s0 = p0[j], s1 = p1[j], s2 = p2[j];
            double t0 = p0[j + 1], t1 = p1[j + 1], t2 = p2[j + 1];
            int k = from, k1 = from1;
            for (; k < from1 && k < j; ++k) {
                s0 -= p0[k] * q[k];
                s1 -= p1[k] * q[k];
                s2 -= p2[k] * q[k];
            }
            for (; k1 < from && k1 < j; ++k1) {
                t0 -= p0[k1] * q1[k1];
                t1 -= p1[k1] * q1[k1];
                t2 -= p2[k1] * q1[k1];
            }
            // Each pair holds one row's sums at both columns (each lane rounds as a lone sum does).
            Pair u0 = {s0, t0}, u1 = {s1, t1}, u2 = {s2, t2};
            for (k = std::max(k, k1); k < j; ++k) {
                const Pair b = {q[k], q1[k]};
                u0 -= p0[k] * b;
                u1 -= p1[k] * b;
                u2 -= p2[k] * b;
            }
            s0 = u0[0], s1 = u1[0], s2 = u2[0];
            t0 = u0[1], t1 = u1[1], t2 = u2[1];
            p0[j] = s0 / q[j];
            p1[j] = s1 / q[j];
            p2[j] = s2 / q[j];
            if (from1 <= j) {
                t0 -= p0[j] * q1[j];
                t1 -= p1[j] * q1[j];
                t2 -= p2[j] * q1[j];
            }
            p0[j + 1] = t0 / q1[j + 1];
            p1[j + 1] = t1 / q1[j + 1];
            p2[j + 1] = t2 / q1[j + 1];
        }
        for (; j < r0; ++j) {
            const double *const q = L + off(j);
            double s0 = p0[j], s1 = p1[j], s2 = p2[j];
            for (int k = std::max(f, m_first[j]); k < j; ++k) {
                s0 -= p0[k] * q[k];
                s1 -= p1[k] * q[k];
                s2 -= p2[k] * q[k];
            }
            p0[j] = s0 / q[j];
            p1[j] = s1 / q[j];
            p2[j] = s2 / q[j];
        }
        // The block itself: its six sums over the earlier nodes' columns side by side, then
        // each finished over the block's own columns in order.
        const int r1 = r0 + 1, r2 = r0 + 2;
        const double was0 = p0[r0], was1 = p1[r1], was2 = p2[r2];
        Pair d0e10 = {was0, p1[r0]}, e21d1 = {p2[r1], was1}, e20d2 = {p2[r0], was2};
        for (int k = f; k < r0; ++k) {
            const double x0 = p0[k], x1 = p1[k], x2 = p2[k];
            d0e10 -= x0 * Pair{x0, x1};
            e21d1 -= x1 * Pair{x2, x1};
            e20d2 -= x2 * Pair{x0, x2};
        }
        auto pivot = [](double d, double was) { return d > kPivot * std::abs(was) && std::isfinite(d); };
        const double d0 = d0e10[0];
        if (!pivot(d0, was0))
            return false;
        p0[r0] = std::sqrt(d0);
        p1[r0] = d0e10[1] / p0[r0];
        double d1 = e21d1[1];
        d1 -= p1[r0] * p1[r0];
        if (!pivot(d1, was1))
            return false;
        p1[r1] = std::sqrt(d1);
        p2[r0] = e20d2[0] / p0[r0];
        double e21 = e21d1[0];
        e21 -= p2[r0] * p1[r0];
        p2[r1] = e21 / p1[r1];
        double d2 = e20d2[1];
        d2 -= p2[r0] * p2[r0];
        d2 -= p2[r1] * p2[r1];
        if (!pivot(d2, was2))
            return false;
        p2[r2] = std::sqrt(d2);
    }
    return true;
}

bool GroupSystem::Solve(double damping, std::vector<double> &x)
{
    // The damped matrix, factored in place: L L^T within the envelope (Cholesky keeps it).
    m_factor.resize(m_normal.size());
    for (size_t k = 0; k < m_normal.size(); ++k)
        m_factor[k] = m_normal[k] + damping * m_smooth[k];
    if (!Factor())
        return false;
    const double *L = m_factor.data();
    auto off = [&](int r) { return (long long)m_start[r] - m_first[r]; };
    // L y = b, then L^T z = y, by place.
    std::vector<double> z = m_rhs;
    for (int i = 0; i < m_n; ++i) {
        const long long oi = off(i);
        double s = z[i];
        for (int k = m_first[i]; k < i; ++k)
            s -= L[oi + k] * z[k];
        z[i] = s / L[oi + i];
    }
    for (int i = m_n - 1; i >= 0; --i) {
        const long long oi = off(i);
        z[i] /= L[oi + i];
        for (int k = m_first[i]; k < i; ++k)
            z[k] -= L[oi + k] * z[i];
    }
    x.assign(m_n, 0.0);
    for (int r = 0; r < m_n; ++r)
        x[r] = z[m_place[r]];
    return std::all_of(x.begin(), x.end(), [](double v) { return std::isfinite(v); });
}

} // namespace kwm::facechange
