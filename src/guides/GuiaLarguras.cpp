/*
 * Refuses a text longer than the guide column it is meant for. The check looks the column up in a
 * fixed table of limits, and builds the message only when the limit is passed, to travel in the
 * thrown AppError.
 */
#include "GuiaLarguras.h"

#include "AppError.h"

#include <QHash>

namespace GuiaLarguras {

int largura(const QString &coluna)
{
    static const QHash<QString, int> larguras{
        {"RegANS", 6},
        {"NumGuiaPrestador", 20},
        {"NumGuiaSolIntern", 20},
        {"NumGuiaOperadora", 20},
        {"Senha", 20},
        {"NumCarteira", 20},
        {"NomeSocial", 70},
        {"NomePaciente", 70},
        {"CodigoOperadora", 14},
        {"NomeContratadoExecutante", 70},
        {"CnesExecutante", 7},
        {"NomeProfExecutante", 70},
        {"ConselhoProfExecutante", 2},
        {"NumeroConsProfExecutante", 15},
        {"UFProfExecutante", 2},
        {"CBOProfExecutante", 6},
        {"ContratadoSolOperadora", 14},
        {"NomeContratadoSol", 70},
        {"CnesSolicitante", 7},
        {"NomeProfSolicitante", 70},
        {"ConselhoProfSol", 2},
        {"NumeroConsSol", 15},
        {"UFProfSol", 2},
        {"CBOSol", 6},
        {"IndicacaoClinica", 500},
        {"ObservacaoJustificativa", 500},
        {"GuObservacoes", 200},
    };
    // A column outside the table gives 0, which confere takes as no limit, so a new limited column
    // must be added above to be checked.
    return larguras.value(coluna, 0);
}

QString mensagem(const QString &campo, int limite, int tamanho)
{
    return QStringLiteral("O campo \"%1\" aceita no máximo %2 caracteres na guia (%3 informados).")
        .arg(campo)
        .arg(limite)
        .arg(tamanho);
}

void confere(const QString &valor, const QString &campo, const QString &coluna)
{
    const int limite = largura(coluna);
    // The limit itself is accepted: for CnesExecutante 7 characters pass, and 8 throw with limit 7
    // and size 8 in the text.
    if (limite > 0 && valor.size() > limite)
        throw AppError(mensagem(campo, limite, int(valor.size())));
}

} // namespace GuiaLarguras
