#pragma once

#include "bridge/RMirelAccessApi.h"

// The base of the form data records the report printer takes; a record is deleted through it.
class RMIRELACCESS_API CRDBase {
public:
    CRDBase();
    CRDBase(const CRDBase& other);
    CRDBase& operator=(const CRDBase& other);
    virtual ~CRDBase();
};
