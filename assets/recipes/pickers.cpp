#include "common.h"

namespace art {

void addPickerRecipes(Pack& pack) { (void)pack; }

}  // namespace art
