/*
 * Turns the archive window's raw inputs (a mode letter, an entry's sender and date text, byte
 * counts, JPEG bytes, a server's file name) into decisions, texts and a thumbnail. The Botoes made
 * by trataBotoes go back into podeAlterarResumo and podeApagar, which read only regraMesmoDia from
 * it and, when it is set, rely on doRemetenteNoDia and through it on leDataHora. Nothing is kept
 * between calls, and today's date comes in as an argument.
 */
#include "ArquivamentoRegras.h"

#include <QPainter>

#include <cmath>

namespace ArquivamentoRegras {

Botoes trataBotoes(const QString &modo)
{
    // The values follow the field order of Botoes; all are bool, so reordering the struct would
    // change their meaning without a compile error.
    if (modo == QLatin1String("A"))
        return {true, true, true, true, true, true, false};
    if (modo == QLatin1String("B"))
        return {true, true, true, true, false, true, false};
    if (modo == QLatin1String("C"))
        return {true, true, true, true, true, true, true};
    return {false, true, false, false, false, false, false};
}

std::optional<QDateTime> leDataHora(const QString &texto)
{
    for (const QString &formato : {QStringLiteral("dd/MM/yyyy HH:mm:ss"), QStringLiteral("dd/MM/yyyy HH:mm")}) {
        const QDateTime d = QDateTime::fromString(texto.trimmed(), formato);
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

namespace {

Permissao doRemetenteNoDia(const ArquivoLeitura::Entrada &e, qint64 usuario, const QString &tipo, const QDate &hoje)
{
    const auto quando = leDataHora(e.dataHora);
    // Checked before the sender, so an unreadable date is told apart from a refusal; podeApagar
    // depends on that difference.
    if (!quando)
        return Permissao::DataInvalida;
    // Only the calendar day counts: an entry sent at 23:59 is closed to its sender one minute
    // later.
    return quando->date() == hoje && e.idUsuario == usuario && e.tipoUsuario == tipo ? Permissao::Permitida
                                                                                       : Permissao::NaoPermitida;
}

} // namespace

Permissao podeAlterarResumo(const Botoes &botoes, const ArquivoLeitura::Entrada &entrada, qint64 usuario,
                            const QString &tipo, const QDate &hoje)
{
    if (!botoes.regraMesmoDia)
        return Permissao::Permitida;
    return doRemetenteNoDia(entrada, usuario, tipo, hoje);
}

Permissao podeApagar(const Botoes &botoes, const ArquivoLeitura::Entrada &entrada, qint64 usuario, const QString &tipo,
                     const QDate &hoje)
{
    if (!botoes.regraMesmoDia)
        return Permissao::Permitida;
    const Permissao p = doRemetenteNoDia(entrada, usuario, tipo, hoje);
    if (p == Permissao::NaoPermitida && tipo == QLatin1String("A"))
        return Permissao::Permitida;
    return p;
}

QString formataBytes(qint64 bytes)
{
    const auto comDuas = [](double v, const char *unidade) -> QString {
        return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')) + QLatin1Char(' ')
               + QLatin1String(unidade);
    };
    // The largest unit is tried first: 1536 bytes fall through to the KB branch and give "1,50
    // KB".
    if (bytes >= Q_INT64_C(1073741824))
        return comDuas(double(bytes) / 1073741824.0, "GB");
    if (bytes >= Q_INT64_C(1048576))
        return comDuas(double(bytes) / 1048576.0, "MB");
    if (bytes >= 1024)
        return comDuas(double(bytes) / 1024.0, "KB");
    return QString::number(bytes) + QStringLiteral(" Bytes");
}

QString textoEspaco(qint64 usado, qint64 contratado)
{
    return QStringLiteral("Espaço Usado: %1 de %2").arg(formataBytes(usado), formataBytes(contratado));
}

int parteDaBarra(qint64 usado, qint64 contratado)
{
    if (contratado <= 0 || usado <= 0)
        return 0;
    if (usado >= contratado)
        return 1000;
    // The cast truncates: 1 of 3 gives 333. The guards above keep the divisor positive and usado
    // below contratado.
    return int(double(usado) / double(contratado) * 1000.0);
}

QString colunaResumo(const QString &resumo)
{
    return resumo.size() > 50 ? resumo.left(50) + QStringLiteral("...") : resumo;
}

int arredondaPar(double valor)
{
    return int(std::nearbyint(valor)); // the default rounding mode: to nearest, ties to even
}

QImage miniaturaProporcional(const QByteArray &jpeg, int largura, int altura)
{
    if (jpeg.isEmpty())
        return {};
    const QImage imagem = QImage::fromData(jpeg, "JPEG");
    if (imagem.isNull() || imagem.width() == 0 || imagem.height() == 0)
        return {};
    // The smaller ratio makes both sides fit: a 400x200 image in a 100x100 square scales by 0.25
    // to 100x50, drawn 25 pixels down.
    const double escala = std::min(double(largura) / imagem.width(), double(altura) / imagem.height());
    const int w = arredondaPar(imagem.width() * escala);
    const int h = arredondaPar(imagem.height() * escala);
    QImage quadro(largura, altura, QImage::Format_RGB32);
    // A new QImage holds uninitialized pixels, so the margins need this fill.
    quadro.fill(Qt::white);
    QPainter p(&quadro);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect((largura - w) / 2, (altura - h) / 2, w, h), imagem);
    p.end();
    return quadro;
}

QString nomeSeguro(const QString &nomeDoServidor)
{
    QString nome = nomeDoServidor;
    // a control character (a NUL ends the name the system sees) becomes "_"
    for (QChar &c : nome)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('_');
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Trimmed before the test below, so " .. " is caught too; a name ending in a separator leaves
    // nothing and becomes "arquivo".
    nome = nome.section(QLatin1Char('/'), -1).trimmed();
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return QStringLiteral("arquivo");
    return nome;
}

} // namespace ArquivamentoRegras
