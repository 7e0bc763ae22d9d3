// The generation scripts that compose object images.
#pragma once

// Loads every "Scripts/Generations/*.lua" through the script host (packets first, else the disk).
void LoadGenerationScripts();
