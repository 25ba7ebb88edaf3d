#include "data/records/tires.h"
