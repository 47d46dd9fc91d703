#include "engine/scene/World.h"
int main() { rt::World w; w.Step(1.0 / 60); return 0; }
