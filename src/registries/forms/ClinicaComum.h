#pragma once
// What the clinic form and the branch form share: the logo's "Imagem" and "Remover", the
// column of a failed check, and the list colour of a deactivated branch.
//
//   ClinicaComum::carregaLogomarca(ds);       // "Imagem": picks a file, loads it (while editing)
//   ClinicaComum::removeLogomarca(ds);        // "Remover": asks, then null logo and a blank type
//   m_base->foca(ClinicaComum::colunaDe(falha.campo));   // after a failed check
#include <QString>

#include "ClinicaRegras.h"

class Dataset;

namespace ClinicaComum {

// What a blank logo type holds.
inline const QString TipoEmBranco = QStringLiteral(" ");

// "Imagem": the open-picture dialog; a cancelled dialog does nothing; a file of at most
// 1,000,000 bytes goes into Cli_Logomarca with Cli_Logomarca_Tipo "jpeg"; a larger one is
// refused with "A imagem tem mais de 1 megabyte.". A file that cannot be read throws AppError
// (the default error box) and loads nothing. Does nothing unless the row is being edited or
// inserted.
void carregaLogomarca(Dataset *ds);
// "Remover": "Deseja remover a logomarca?"; on Yes Cli_Logomarca null, Cli_Logomarca_Tipo a
// blank. Does nothing unless the row is being edited or inserted.
void removeLogomarca(Dataset *ds);

// The column whose control gets the focus after a failed check (empty for Campo::Nenhum).
QString colunaDe(ClinicaRegras::Campo campo);

} // namespace ClinicaComum
