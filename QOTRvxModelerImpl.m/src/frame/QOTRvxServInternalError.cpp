/*
 * Defines the error class's destructor out of line, in one place.
 */
#include "frame/QOTRvxServInternalError.h"

rvx::QOTRvxServInternalError::~QOTRvxServInternalError() = default;
