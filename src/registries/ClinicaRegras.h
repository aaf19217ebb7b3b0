#pragma once
// Rules of the clinic record and its branches that need no widgets: the checks of a save and
// the logo both forms load.
//
//   const ClinicaRegras::Falha f = ClinicaRegras::verificaClinica({nome, fantasia, documento, contato, fone});
//   if (!f.ok()) { paint(controleDe(f.campo)); info(f.mensagem); return; }
//
//   const Logomarca::Carga c = Logomarca::carregar(arquivo);   // throws AppError when unreadable
//   if (!c.aceita) info(Logomarca::MensagemGrande);
#include <QByteArray>
#include <QString>

namespace ClinicaRegras {

enum class Campo { Nenhum, Nome, Fantasia, CnpjCpf, NomeContato, FoneContato, Cep };

struct Falha
{
    Campo campo = Campo::Nenhum;
    QString mensagem;
    bool ok() const { return campo == Campo::Nenhum; }
};

// What the clinic form checks before it posts.
struct DadosClinica
{
    QString nome;        // Cli_Nome
    QString fantasia;    // Cli_Fantasia
    QString cnpjCpf;     // the CNPJ or CPF box
    QString nomeContato; // Cli_NomeContato
    QString foneContato; // Cli_FoneContato
};

// What the branch form checks before it posts.
struct DadosFilial
{
    QString nome;
    QString fantasia;
    QString cnpjCpf;
    QString cep; // the digits the CEP box keeps
};

// A valid CNPJ or a valid CPF (digits, or the CNPJ with its punctuation).
bool documentoValido(const QString &cnpjCpf);

// The first failing check, in order: name, fantasy name, CNPJ or CPF, contact's name,
// contact's telephone (blank means blank after trimming).
Falha verificaClinica(const DadosClinica &dados);
// The first failing check: name, fantasy name, CNPJ or CPF, then the postal code.
Falha verificaFilial(const DadosFilial &dados);

} // namespace ClinicaRegras

namespace Logomarca {

// The largest logo, by the file's size: 1,000,000 bytes.
inline constexpr qint64 TamanhoMaximo = 1000000;
// What Cli_Logomarca_Tipo holds once a picture is loaded, whatever its format.
inline const QString Tipo = QStringLiteral("jpeg");
inline const QString MensagemGrande = QStringLiteral("A imagem tem mais de 1 megabyte.");
// The filter of the open-picture dialog.
QString filtro();

struct Carga
{
    bool aceita = false; // at most TamanhoMaximo bytes
    qint64 tamanho = 0;
    QByteArray bytes; // the file's content when accepted
};

// Reads a picture file for the logo. Throws AppError naming the file when it cannot be opened
// or read; a file larger than the limit is not read (aceita false).
Carga carregar(const QString &arquivo);

} // namespace Logomarca
