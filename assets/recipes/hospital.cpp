#include "common.h"

namespace art {

void addHospitalRecipes(Pack& pack) { (void)pack; }

}  // namespace art
