#pragma once

class frmEquipment;

// Opens a PM work order for the vehicle shown in the vehicle window: a new work order in the
// work-order window, billed and shipped to the vehicle's owner with the owner's tax data and
// reminder, the vehicle's common parts as its comments, saved and shown; the vehicle window
// is then unloaded. True when the work order was made and saved; false when it stopped (it
// has said why), the vehicle window then still loaded.
bool openPmWorkOrder(frmEquipment &vehicle);
