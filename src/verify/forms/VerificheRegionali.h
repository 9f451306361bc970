#pragma once
// The regional verification windows given to the job window: the window of the job's
// regional rule code (NormaL), opened from the navigation node "NormeLoc".

namespace bv {

class clsBvMain;
class ItemEditor;

// The window of the rule code, or null for a rule without one (national rules, or a region
// whose window this program does not have yet).
ItemEditor* FinestraRegionale(clsBvMain& app, int normaL);
// Registers FinestraRegionale with the application object.
void CollegaVerificheRegionali(clsBvMain& app);

} // namespace bv
