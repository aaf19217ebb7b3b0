#pragma once
// The archive window's rules without widgets: which buttons a mode enables, who may edit a
// summary or delete a file, the size and space texts, the "Resumo" column, the proportional
// thumbnail and the safe name of a file the server sends.
#include "ArquivoLeitura.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QString>

#include <optional>

namespace ArquivamentoRegras {

// The buttons of a mode ("A", "B", "C"; any other is "D"); "Listar" is never shown.
struct Botoes
{
    bool enviar = false;
    bool pesquisar = false; // also "Limpar Pesquisa"
    bool salvarResumo = false;
    bool baixar = false;
    bool apagar = false;
    bool abrir = false;
    bool regraMesmoDia = false; // mode "C": the sender on the sending day
    bool operator==(const Botoes &) const = default;
};
Botoes trataBotoes(const QString &modo);

// `data_hora` as the server writes it in pt_BR: "dd/MM/yyyy HH:mm:ss", also without seconds.
std::optional<QDateTime> leDataHora(const QString &texto);

enum class Permissao { Permitida, DataInvalida, NaoPermitida };
// Editing a summary: in mode "C" only the sender (id and kind) on the sending day,
// administrators included; other modes allow it.
Permissao podeAlterarResumo(const Botoes &botoes, const ArquivoLeitura::Entrada &entrada, qint64 usuario,
                            const QString &tipo, const QDate &hoje);
// Deleting: the same, administrators ("A") exempt (the date must still read).
Permissao podeApagar(const Botoes &botoes, const ArquivoLeitura::Entrada &entrada, qint64 usuario,
                     const QString &tipo, const QDate &hoje);

// "%.2f GB" / "MB" / "KB" with a decimal comma and no thousands separator, else "%d Bytes".
QString formataBytes(qint64 bytes);
// "Espaço Usado: <usado> de <contratado>".
QString textoEspaco(qint64 usado, qint64 contratado);
// The bar's share in thousandths (0 when nothing is allotted).
int parteDaBarra(qint64 usado, qint64 contratado);

// The first 50 characters of a summary, then "..." when it is longer.
QString colunaResumo(const QString &resumo);

// Rounds half to even (2.5 -> 2, 3.5 -> 4).
int arredondaPar(double valor);
// The JPEG image drawn in proportion, centred on a white square of largura x altura (images
// smaller than the square are enlarged); a null image when the bytes are no readable JPEG or
// the image has a zero side.
QImage miniaturaProporcional(const QByteArray &jpeg, int largura, int altura);

// The bare name of a file a server names, safe to offer or to write in a folder: a control
// character (a NUL among them) becomes "_", both separators cut (what stays is the last part,
// so "../x" and "/etc/x" give "x"), "", "." and ".." become "arquivo". The archive window's
// names and the Drive's titles go through it.
QString nomeSeguro(const QString &nomeDoServidor);

} // namespace ArquivamentoRegras
