// The postal-code lookup of the clinic and branch forms (ClinicaComum::consultaCep).
#include "ClinicaComum.h"

#include <QLineEdit>
#include <limits>

#include "CepConsulta.h"
#include "Dataset.h"
#include "Dialogs.h"
#include "RegistryKit.h"

namespace ClinicaComum {

// Looks up the CEP and writes the address straight into the Cli_ columns of `ds`, going through
// guards, service call, width check and writes in that order. `ds` may be null, but the three
// boxes in `campos` are used without a test and must exist.
void consultaCep(Dataset *ds, const CamposCep &campos)
{
    if (!ds || (ds->state() != Dataset::State::Insert && ds->state() != Dataset::State::Edit))
        return;
    // Decided by what the box shows, not by the row: an address already typed is never replaced.
    if (!campos.endereco->text().trimmed().isEmpty())
        return;
    const CepConsulta::Resultado r = CepConsulta::consultar(campos.cep->text().trimmed());
    switch (r.situacao) {
    case CepConsulta::Situacao::SemServico:
        return; // no service configured: nothing is asked
    case CepConsulta::Situacao::Falhou:
        RegistryKit::info(QStringLiteral("CEP não encontrado"));
        Dialogs::showMessage(QStringLiteral("Erro: ") + r.erro);
        return;
    case CepConsulta::Situacao::NaoEncontrado:
        RegistryKit::error(QStringLiteral("CEP não encontrado"));
        return;
    // Same text as an unknown CEP, but shown as information instead of an error.
    case CepConsulta::Situacao::RespostaInvalida:
        RegistryKit::info(QStringLiteral("CEP não encontrado"));
        return;
    case CepConsulta::Situacao::Encontrado:
        break;
    }
    // A column whose width the driver does not tell takes any value.
    auto largura = [ds](const char *coluna) {
        // A size of 0 or less becomes the largest int, so valorLongo has no practical limit to
        // apply to that column.
        const int n = ds->field(QString::fromLatin1(coluna)).size();
        return n > 0 ? n : std::numeric_limits<int>::max();
    };
    // All five values are measured before any is stored; one that is too long stops the lookup
    // with the row untouched.
    const QString longo =
        CepConsulta::valorLongo(r.endereco, {largura("Cli_Endereco"), largura("Cli_Comp"), largura("Cli_Bairro"),
                                             largura("Cli_Cidade"), largura("Cli_Estado")});
    if (!longo.isEmpty()) {
        RegistryKit::warning(longo);
        return;
    }
    ds->setValue(QStringLiteral("Cli_Endereco"), r.endereco.logradouro);
    ds->setValue(QStringLiteral("Cli_Comp"), r.endereco.complemento);
    ds->setValue(QStringLiteral("Cli_Bairro"), r.endereco.bairro);
    ds->setValue(QStringLiteral("Cli_Cidade"), r.endereco.localidade);
    ds->setValue(QStringLiteral("Cli_Estado"), r.endereco.uf);
    // Reached only after a filled address, as the number is not among the values written above.
    campos.numero->setFocus();
}

} // namespace ClinicaComum
