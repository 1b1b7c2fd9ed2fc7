#include "common.h"

namespace art {

void addHospitalToolRecipes(Pack& pack) { (void)pack; }

}  // namespace art
