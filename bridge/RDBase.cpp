#include "bridge/RDBase.h"

// The base holds nothing, so copying it copies nothing.
CRDBase::CRDBase() = default;
CRDBase::CRDBase(const CRDBase&) = default;
CRDBase& CRDBase::operator=(const CRDBase&) = default;
CRDBase::~CRDBase() = default;
