// Where the change fails after the finer field freed the rows of a patch's thin end span, it is
// worked out once more with those rows moving as one (see FaceChangeThinEndRows.h); where that
// fails too, the first failure stands: the rows held as one give the solve less freedom than the
// first try had, so where it fails is no better guide. Where the second fails too, a third has
// those spans move wholly as their end rows (every pole of the span by the whole field, no knot
// put in it), its failure no better guide either. A change made by an earlier try is made as
// before. And each later try starts from the start that Compute's steps share.
#include "FaceChangeBody.h"

#include <Standard_Failure.hxx>

#include <exception>

namespace kwm {

void FaceChangeBody::Compute()
{
    m_thinEndsFreed = false;
    m_tieThinEnds = false;
    m_thinEndsWhole = false;
    m_groupRefusals.clear();
    OnceMore(m_thinEndsFreed, m_tieThinEnds, &FaceChangeBody::ComputeThinTied, false);
}

void FaceChangeBody::ComputeThinTied()
{
    OnceMore(m_tieThinEnds, m_thinEndsWhole, &FaceChangeBody::ComputeAimedInside, false);
}

void FaceChangeBody::OnceMore(const bool &worth, bool &again, void (FaceChangeBody::*compute)(), bool laterNames)
{
    try {
        (this->*compute)();
        return;
    } catch (const Failure &) {
        if (!worth)
            throw;
        const std::exception_ptr first = std::current_exception();
        again = true;
        // From the start: what the first try found alone or by groups is no guide to the second.
        ForgetReshapes();
        try {
            (this->*compute)();
        } catch (const Failure &f) {
            if (!laterNames || !GroupRefusalStands(f, first))
                std::rethrow_exception(first);
            throw;
        } catch (const Standard_Failure &) {
            std::rethrow_exception(first);
        }
    }
}

void FaceChangeBody::ForgetReshapes()
{
    m_growing.clear();
    m_unshapeable.clear();
    for (auto &known : m_loneReshapes)
        known.clear();
    for (auto &known : m_groupReshapes)
        known.clear();
}

} // namespace kwm
