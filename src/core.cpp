#include "model/version.h"

namespace talvoren {

const char* programVersion() { return ProgramNameAndVersion; }

}  // namespace talvoren
