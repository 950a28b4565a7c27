#include "services/ads/AdmobAdMediation.h"
