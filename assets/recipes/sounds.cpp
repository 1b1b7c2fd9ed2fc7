#include "common.h"

namespace art {

void addSoundRecipes(Pack& pack) { (void)pack; }

}  // namespace art
