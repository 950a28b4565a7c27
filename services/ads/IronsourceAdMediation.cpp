#include "services/ads/IronsourceAdMediation.h"
