#include "common.h"

namespace art {

void addStomachRecipes(Pack& pack) { (void)pack; }

}  // namespace art
