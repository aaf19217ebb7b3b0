/*
 * Fills the address columns of a row from its CEP, with one flow for two styles of form. Enter in
 * the CEP box leads to consulta(), which leaves early unless the row is being edited and has no
 * address, asks the service, and reports every outcome but a found address or a missing service. A
 * found address is measured whole against the column widths before the first write, so a refusal
 * leaves the row as it was.
 */
#include "CepPreenchimento.h"

#include <QLineEdit>
#include <limits>

#include "CadastroBase.h"
#include "CepConsulta.h"
#include "DataBindings.h"
#include "Dataset.h"
#include "Dialogs.h"
#include "RegistryKit.h"

namespace CepPreenchimento {

void instala(CadastroBase *base, const Campos &campos, Estilo estilo)
{
    // `campos` and `estilo` are captured by copy because the handler runs long after this call
    // returns; the boxes they point to must still exist then.
    base->aoTeclarEnter(campos.cep, [base, campos, estilo] { consulta(base, campos, estilo); });
}

void consulta(CadastroBase *base, const Campos &campos, Estilo estilo)
{
    Dataset *ds = base->dataset();
    if (!base->editando())
        return;
    // Without an address box the row itself is read, so text typed there but not yet in the row
    // does not count.
    const QString endereco = campos.endereco ? campos.endereco->text()
                                             : ds->value(campos.prefixo + QStringLiteral("Endereco")).toString();
    if (!endereco.trimmed().isEmpty())
        return;
    const bool clinica = estilo == Estilo::Clinica;
    const CepConsulta::Resultado r =
        CepConsulta::consultar(clinica ? campos.cep->text().trimmed() : campos.cep->text());
    switch (r.situacao) {
    case CepConsulta::Situacao::SemServico:
        return; // no service configured: nothing is asked
    case CepConsulta::Situacao::Falhou:
        RegistryKit::info(QStringLiteral("CEP não encontrado"));
        Dialogs::showMessage(QStringLiteral("Erro: ") + r.erro);
        return;
    case CepConsulta::Situacao::RespostaInvalida:
        if (clinica) {
            RegistryKit::info(QStringLiteral("CEP não encontrado"));
            return;
        }
        // For the other style an unreadable answer is reported just like an unknown CEP.
        [[fallthrough]];
    case CepConsulta::Situacao::NaoEncontrado:
        RegistryKit::error(QStringLiteral("CEP não encontrado"));
        return;
    case CepConsulta::Situacao::Encontrado:
        break;
    }
    const QString colunas[] = {QStringLiteral("Endereco"), QStringLiteral("Comp"), QStringLiteral("Bairro"),
                               QStringLiteral("Cidade"), QStringLiteral("Estado")};
    // The clinic forms take the columns' widths; a width the driver does not tell takes any value.
    auto largura = [&](int i, int fixa) {
        if (!clinica)
            return fixa;
        const int n = ds->field(campos.prefixo + colunas[i]).size();
        return n > 0 ? n : std::numeric_limits<int>::max();
    };
    // The fixed widths and the column indexes follow the order of `colunas`: index 1 is Comp with
    // 10, index 4 is Estado with 2.
    const QString longo = CepConsulta::valorLongo(
        r.endereco, {largura(0, 80), largura(1, 10), largura(2, 50), largura(3, 40), largura(4, 2)});
    if (!longo.isEmpty()) {
        if (clinica)
            RegistryKit::warning(longo);
        else
            RegistryKit::error(longo);
        return;
    }
    // The CEP typed goes into the row with the address.
    if (!clinica && base->link())
        base->link()->commit();
    // Same order as `colunas`, since the loop pairs the two by index. The writes come after the
    // commit above, so the service's values are the last to reach the row.
    const QString valores[] = {r.endereco.logradouro, r.endereco.complemento, r.endereco.bairro,
                               r.endereco.localidade, r.endereco.uf};
    for (int i = 0; i < 5; ++i)
        ds->setValue(campos.prefixo + colunas[i], valores[i]);
    campos.numero->setFocus();
}

} // namespace CepPreenchimento
