#pragma once

// The tests read the program's own certificate check (pairing/certificate.h): the same proof that every pairing
// run checks before it stores anything.

#include "pairing/certificate.h"

namespace talvoren::test {

using talvoren::certificateBreach;

}  // namespace talvoren::test
