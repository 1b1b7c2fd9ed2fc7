#include "common.h"

namespace art {

void addPopupRecipes(Pack& pack) { (void)pack; }

}  // namespace art
