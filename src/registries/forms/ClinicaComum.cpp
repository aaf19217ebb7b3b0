/*
 * Changes the logo of the row being edited and maps a failed check to its column. The logo's bytes
 * and type are written as a pair in both directions, so that the type column follows the image.
 * Nothing here posts the row: the changes stay in the edit until the caller saves or cancels it.
 */
#include "ClinicaComum.h"

#include <QLineEdit>

#include "ClinicaRegras.h"
#include "Dataset.h"
#include "Dialogs.h"
#include "Guarded.h"
#include "RegistryKit.h"

namespace ClinicaComum {

namespace {

bool editando(const Dataset *ds)
{
    return ds && (ds->state() == Dataset::State::Insert || ds->state() == Dataset::State::Edit);
}

} // namespace

void carregaLogomarca(Dataset *ds)
{
    if (!editando(ds))
        return;
    const QString arquivo = Dialogs::openFile(QStringLiteral("Abrir imagem"), Logomarca::filtro());
    if (arquivo.isEmpty())
        return;
    // Loaded in full before the row is touched, so a refused or unreadable file keeps the previous
    // logo.
    const Logomarca::Carga carga = Logomarca::carregar(arquivo);
    if (!carga.aceita) {
        RegistryKit::info(Logomarca::MensagemGrande);
        return;
    }
    ds->setValue(QStringLiteral("Cli_Logomarca"), carga.bytes);
    ds->setValue(QStringLiteral("Cli_Logomarca_Tipo"), Logomarca::Tipo);
}

void removeLogomarca(Dataset *ds)
{
    if (!editando(ds))
        return;
    if (!RegistryKit::ask(QStringLiteral("Deseja remover a logomarca?")))
        return;
    // A null that still carries the QByteArray type, as opposed to an empty byte array, which
    // would be a value.
    ds->setValue(QStringLiteral("Cli_Logomarca"), QVariant(QMetaType::fromType<QByteArray>()));
    ds->setValue(QStringLiteral("Cli_Logomarca_Tipo"), TipoEmBranco);
}

QString colunaDe(ClinicaRegras::Campo campo)
{
    // Without a default branch, a compiler can warn when a new Campo has no column here.
    switch (campo) {
    case ClinicaRegras::Campo::Nome: return QStringLiteral("Cli_Nome");
    case ClinicaRegras::Campo::Fantasia: return QStringLiteral("Cli_Fantasia");
    case ClinicaRegras::Campo::CnpjCpf: return QStringLiteral("Cli_CNPJ_CPF");
    case ClinicaRegras::Campo::NomeContato: return QStringLiteral("Cli_NomeContato");
    case ClinicaRegras::Campo::FoneContato: return QStringLiteral("Cli_FoneContato");
    case ClinicaRegras::Campo::Cep: return QStringLiteral("Cli_CEP");
    case ClinicaRegras::Campo::Nenhum: break;
    }
    return {};
}

} // namespace ClinicaComum
