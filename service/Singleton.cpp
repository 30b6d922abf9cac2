// In a file of its own: any other singleton used next to these definitions would get a private copy in the module.

#include "host/utils/SingletonDefinition.h"
#include "service/QuinbarService.h"

template class utils::CManualSingletonT<KD::CQuinbarService>;
