#include "common.h"

namespace art {

void addParticleRecipes(Pack& pack) { (void)pack; }

}  // namespace art
