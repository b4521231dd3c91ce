/*
 * Factors a sparse matrix through SuiteSparseQR's lower-level steps and turns the result into an
 * Eigen R with its column order. compute looks up a stored analysis for the matrix's pattern,
 * makes one on a miss, runs the numeric factorisation on it, then unpacks R and moves the dead
 * columns behind the live ones. Each analysis travels with the cholmod_common it was made under,
 * which the numeric step and the freeing use again. Analyses are shared, so one dropped from the
 * list lives on while a factorisation still holds it.
 */
#include "SparseQr.h"

#include <SuiteSparseQR.hpp>

#include <algorithm>

// The library's own analysis and factorisation steps, below its factorisation object (which
// would keep the Householder vectors). Declared as the library defines them.
spqr_symbolic* spqr_analyze(cholmod_sparse* A, int ordering, SuiteSparse_long* Quser, int do_rank_detection, int keepH,
                            cholmod_common* cc);
void spqr_freesym(spqr_symbolic** QRsym_handle, cholmod_common* cc);
template <typename Entry>
spqr_numeric<Entry>* spqr_factorize(cholmod_sparse** Ahandle, SuiteSparse_long freeA, double tol, SuiteSparse_long ntol,
                                    spqr_symbolic* QRsym, cholmod_common* cc);
template <typename Entry> void spqr_freenum(spqr_numeric<Entry>** QRnum_handle, cholmod_common* cc);
template <typename Entry>
void spqr_rcount(spqr_symbolic* QRsym, spqr_numeric<Entry>* QRnum, SuiteSparse_long n1rows, SuiteSparse_long econ,
                 SuiteSparse_long n2, int getT, SuiteSparse_long* Ra, SuiteSparse_long* Rb, SuiteSparse_long* Hp,
                 SuiteSparse_long* p_nh);
template <typename Entry>
void spqr_rconvert(spqr_symbolic* QRsym, spqr_numeric<Entry>* QRnum, SuiteSparse_long n1rows, SuiteSparse_long econ,
                   SuiteSparse_long n2, int getT, SuiteSparse_long* Rap, SuiteSparse_long* Rai, Entry* Rax,
                   SuiteSparse_long* Rbp, SuiteSparse_long* Rbi, Entry* Rbx, SuiteSparse_long* H2p, SuiteSparse_long* H2i,
                   Entry* H2x, Entry* H2Tau);

namespace TESK150101 {

// Owns the symbolic object together with the library workspace it was made under. The symbolic
// part goes before cholmod_l_finish, since freeing it needs the workspace; copying is barred
// because two owners would free the same pointer.
struct SparseQr::Patterns::Analysis {
    cholmod_common cc;
    spqr_symbolic* symbolic = nullptr;
    std::vector<SuiteSparse_long> outer, inner;   // the pattern analysed
    Analysis() { cholmod_l_start(&cc); }
    ~Analysis()
    {
        if (symbolic) spqr_freesym(&symbolic, &cc);
        cholmod_l_finish(&cc);
    }
    Analysis(const Analysis&) = delete;
    Analysis& operator=(const Analysis&) = delete;
};

namespace {
using LongMatrix = Eigen::SparseMatrix<double, Eigen::ColMajor, SuiteSparse_long>;

// Borrows A's arrays without copying, so A must outlive the result and be compressed: packed tells
// the library there are no gaps between columns. An stype of 0 means that no symmetry is assumed.
cholmod_sparse view(LongMatrix& A)
{
    cholmod_sparse s{};
    s.nrow = size_t(A.rows());
    s.ncol = size_t(A.cols());
    s.nzmax = size_t(A.nonZeros());
    s.p = A.outerIndexPtr();
    s.i = A.innerIndexPtr();
    s.x = A.valuePtr();
    s.stype = 0;
    s.itype = CHOLMOD_LONG;
    s.xtype = CHOLMOD_REAL;
    s.dtype = CHOLMOD_DOUBLE;
    s.sorted = 1;
    s.packed = 1;
    return s;
}
} // namespace

// Compares both index arrays in full, since equal sizes do not make equal patterns. A must be
// compressed, as its inner indices are read as one run of nonZeros() entries.
std::shared_ptr<SparseQr::Patterns::Analysis> SparseQr::Patterns::find(const Eigen::SparseMatrix<double>& A) const
{
    for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
        const Analysis& a = **it;
        if (a.outer.size() == size_t(A.outerSize() + 1) && a.inner.size() == size_t(A.nonZeros()) &&
            std::equal(a.outer.begin(), a.outer.end(), A.outerIndexPtr()) && std::equal(a.inner.begin(), a.inner.end(), A.innerIndexPtr()))
            return *it;
    }
    return nullptr;
}

// Removing a before appending it turns a reuse into a move to the end, so the least recently used
// analysis is the one dropped. With P Q R S kept, keeping Q gives P R S Q, and a new T then pushes
// out P.
void SparseQr::Patterns::keep(std::shared_ptr<Analysis> a)
{
    kept_.erase(std::remove(kept_.begin(), kept_.end(), a), kept_.end());
    kept_.push_back(std::move(a));
    constexpr size_t kKept = 4;   // the hard rows, their motion columns, and room for a change
    if (kept_.size() > kKept) kept_.erase(kept_.begin());
}

bool SparseQr::compute(const Eigen::SparseMatrix<double>& A0, double tol, Patterns* patterns, bool keepOrder)
{
    rank_ = 0;
    R_.resize(0, 0);
    order_.clear();
    // The index arrays are read below as gapless runs; the copy comes out compressed, so this
    // recurses once.
    if (!A0.isCompressed()) return compute(Eigen::SparseMatrix<double>(A0), tol, patterns, keepOrder);
    LongMatrix A(A0);
    A.makeCompressed();
    std::shared_ptr<Patterns::Analysis> a = patterns ? patterns->find(A0) : nullptr;
    cholmod_sparse s = view(A);
    if (!a) {
        a = std::make_shared<Patterns::Analysis>();
        a->symbolic = spqr_analyze(&s, keepOrder ? SPQR_ORDERING_FIXED : SPQR_ORDERING_DEFAULT, nullptr, 1, 0, &a->cc);
        if (!a->symbolic) return false;
        a->outer.assign(A0.outerIndexPtr(), A0.outerIndexPtr() + A0.outerSize() + 1);
        a->inner.assign(A0.innerIndexPtr(), A0.innerIndexPtr() + A0.nonZeros());
    }
    if (patterns) patterns->keep(a);
    cholmod_sparse* handle = &s;
    // The 0 leaves A's arrays in this function's ownership, and passing the full column count
    // applies tol to every column.
    spqr_numeric<double>* num = spqr_factorize<double>(&handle, 0, tol, SuiteSparse_long(A.cols()), a->symbolic, &a->cc);
    if (!num) return false;
    const SuiteSparse_long n = A.cols(), econ = A.rows();
    // R in the pivot order, squeezed: a live column's diagonal sits in the row of its rank.
    std::vector<SuiteSparse_long> Rp(size_t(n) + 1, 0), none(2, 0);
    SuiteSparse_long nh = 0;
    // Counts are written one place late so that the running sum turns them into column starts:
    // counts 1, 2, 3 become 0, 1, 3, 6.
    spqr_rcount<double>(a->symbolic, num, 0, econ, n, 0, Rp.data() + 1, none.data(), none.data(), &nh);
    for (SuiteSparse_long j = 0; j < n; ++j) Rp[size_t(j) + 1] += Rp[size_t(j)];
    const size_t nnz = static_cast<size_t>(Rp[size_t(n)]);
    // The conversion advances the starts it is given, so it gets the copy in at, and Rp stays
    // valid for the reading below.
    std::vector<SuiteSparse_long> Ri(nnz), at(Rp);
    std::vector<double> Rx(nnz);
    double noValue[2] = {0, 0};
    spqr_rconvert<double>(a->symbolic, num, 0, econ, n, 0, at.data(), Ri.data(), Rx.data(), none.data(), none.data(), noValue,
                          none.data(), none.data(), noValue, noValue);
    const SuiteSparse_long* fill = a->symbolic->Qfill;
    const char* dead = num->Rdead;
    rank_ = Eigen::Index(num->rank);
    // The live columns first, in their order, then the dead ones.
    std::vector<SuiteSparse_long> position(static_cast<size_t>(n));
    order_.resize(size_t(n));
    // Dead columns are numbered from the rank on. With four columns of which the second is dead,
    // the positions are 0, 3, 1, 2.
    SuiteSparse_long live = 0, gone = rank_;
    for (SuiteSparse_long k = 0; k < n; ++k) {
        const bool isDead = dead && dead[k];
        position[size_t(k)] = isDead ? gone++ : live++;
        order_[size_t(position[size_t(k)])] = fill ? Eigen::Index(fill[k]) : Eigen::Index(k);
    }
    // Column by column in the new order, each column's rows sorted.
    std::vector<SuiteSparse_long> columnAt(static_cast<size_t>(n));
    for (SuiteSparse_long k = 0; k < n; ++k) columnAt[size_t(position[size_t(k)])] = k;
    R_.resize(rank_, n);
    R_.reserve(Eigen::Index(nnz));
    std::vector<std::pair<SuiteSparse_long, double>> column;
    for (SuiteSparse_long j = 0; j < n; ++j) {
        const SuiteSparse_long k = columnAt[size_t(j)];
        column.clear();
        for (SuiteSparse_long p = Rp[size_t(k)]; p < Rp[size_t(k) + 1]; ++p)
            if (Ri[size_t(p)] < rank_) column.emplace_back(Ri[size_t(p)], Rx[size_t(p)]);
        // insertBack needs ascending rows within a column.
        std::sort(column.begin(), column.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        R_.startVec(Eigen::Index(j));
        for (size_t e = 0; e < column.size(); ++e) {
            if (e && column[e].first == column[e - 1].first) {
                R_.valuePtr()[R_.nonZeros() - 1] += column[e].second;   // never expected: one entry per place
                continue;
            }
            R_.insertBack(Eigen::Index(column[e].first), Eigen::Index(j)) = column[e].second;
        }
    }
    R_.finalize();
    // dead points into num, so this waits until the flags have been read.
    spqr_freenum<double>(&num, &a->cc);
    return live == rank_;
}

} // namespace TESK150101
