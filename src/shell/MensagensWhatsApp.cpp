/*
 * Converts a custom message between box text, with "\n" between lines, and stored text, with
 * "\r\n" after each line, and checks its length in the stored form. One line splitter feeds the
 * conversions and the preview, so they agree on what a line is.
 */
#include "MensagensWhatsApp.h"

namespace MensagensWhatsApp {

namespace {
// The lines of the box, as a memo lists them.
QStringList linhas(QString texto)
{
    // Pairs are replaced before lone "\r" characters; the other way round, each "\r\n" would
    // become two line breaks.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (texto.isEmpty())
        return {};
    // One final break ends the last line and adds no empty one: "a\n" gives one line, "a\n\n"
    // gives "a" and an empty line.
    if (texto.endsWith(QLatin1Char('\n')))
        texto.chop(1);
    return texto.split(QLatin1Char('\n'));
}
} // namespace

QString textoPersonalizado(const QString &textoDaCaixa)
{
    QString out;
    // "ab\ncd" becomes "ab\r\ncd\r\n", 8 characters; empty text stays empty.
    for (const QString &l : linhas(textoDaCaixa))
        out += l + QStringLiteral("\r\n");
    return out;
}

QString textoDaCaixa(const QString &armazenado)
{
    return linhas(armazenado).join(QLatin1Char('\n'));
}

bool cabeNoLimite(const QString &texto)
{
    return textoPersonalizado(texto).size() <= LimitePersonalizada;
}

std::optional<Recusa> verificaPersonalizada(const QString &texto)
{
    // Breaks count two characters each, the last line's included, so a single line of 253
    // characters measures 255.
    const qsizetype tamanho = textoPersonalizado(texto).size();
    if (tamanho <= LimitePersonalizada)
        return std::nullopt;
    return Recusa{QStringLiteral("MemPersonalizada"),
                  QStringLiteral("A mensagem particular pode ter no máximo 255 caracteres, contando as quebras de "
                                 "linha; ela tem %1.")
                      .arg(tamanho)};
}

QStringList exemploMensagem(const QString &texto)
{
    QStringList l{
        QStringLiteral("Olá (Nome do paciente), sua consulta está agendada para o dia: (Data) às (Hora) com Dr(a). "
                       "(Nome do Médico) em (Nome da Clínica). "),
        QStringLiteral(" "),
        QStringLiteral("(Endereço da clínica)"),
        QString(),
        QStringLiteral("Envie uma das opções abaixo:"),
        QString(),
        QStringLiteral("SIM para Confirmar."),
        QStringLiteral("NÃO para Cancelar."),
        QStringLiteral("SAIR para não receber mais mensagens."),
        QString(),
        QStringLiteral("Em caso de dúvidas ligue para (Telefone da clínica)."),
        QString(),
    };
    // The custom lines follow the fixed text; an empty message adds none.
    l << linhas(texto);
    return l;
}

QString linhaLog(const QDateTime &quando, const QString &usuario, const QString &acao)
{
    // "MM" is the month and "mm" the minutes; the case must be kept.
    return quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(" - ") + usuario
           + QStringLiteral(" - ") + acao;
}

} // namespace MensagensWhatsApp
