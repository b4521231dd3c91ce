/*
 * Defines the virtual destructor; the face lists release themselves.
 */
#include "toolkit/KWMOffsetData.h"

KWMOffsetData::~KWMOffsetData() = default;
