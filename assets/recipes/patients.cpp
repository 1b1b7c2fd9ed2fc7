#include "common.h"

namespace art {

void addPatientRecipes(Pack& pack) { (void)pack; }

}  // namespace art
