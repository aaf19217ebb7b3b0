#pragma once
// The clinic's active doctors offered by the guide dialogs that pick the professional of a line:
// each dialog holds its own list (the shared dsMedicos is left alone) and fills its combo box
// from it, by name, with the doctor's Med_ID as the item's data.
class Dataset;
class QComboBox;
class QObject;

namespace GuiaProfissionais {

// The dialog's own dataset "dsProfissionais" of the clinic's active doctors by name, with the
// columns a line's professional needs (CPF, council, number, state, CBO).
Dataset *criaLista(QObject *dono);

// Re-reads the list for the session's clinic and fills `combo` with it, nobody chosen.
void carrega(Dataset &lista, QComboBox *combo);

} // namespace GuiaProfissionais
