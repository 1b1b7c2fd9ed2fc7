#include "common.h"

namespace art {

void addDentistRecipes(Pack& pack) { (void)pack; }

}  // namespace art
