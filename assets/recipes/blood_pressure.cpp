#include "common.h"

namespace art {

void addBloodPressureRecipes(Pack& pack) { (void)pack; }

}  // namespace art
