#pragma once
// The save check of the personal-data forms of the three kinds of user (employee,
// administrator, doctor), without widgets: the password rule, and the first rule the row breaks,
// by the column the form marks, with the message the user reads.
//
//   if (const auto r = DadosPessoais::verifica(dados)) { foca(r->coluna); info(r->mensagem); }
#include <QString>

#include <optional>

namespace DadosPessoais {

enum class Senha { Ok, NaoConferem, Fraca };
// The password rule of the three forms: the password and its repetition, both trimmed, equal;
// the trimmed password of at least 8 characters with a letter (A-Z, a-z) and a digit (0-9).
Senha ValidaSenha(const QString &senha, const QString &repeticao);
// The messages of the rule.
QString mensagem(Senha resultado);

// What "Salvar" checks: the columns of the kind of user, the values of its row and the two
// password boxes as typed.
struct Dados
{
    QString colunaNome, colunaSenha, colunaFone, colunaEmail;
    QString nome, fone, email;
    QString senha, repeticao;
    bool checaNome = false; // the administrator's name is required
    bool checaFone = false; // the administrator's telephone is required
};

struct Recusa
{
    QString coluna; // one of the columns of Dados
    QString mensagem;
    bool erro = false; // told as an error (otherwise as information)
};

// The first rule broken, in this order, or nullopt: the name, when required, not blank
// ("Informe o nome do usuário administrativo."); a password typed (not blank once trimmed) that
// keeps the password rule (its message, on colunaSenha); the telephone, when required, not blank
// ("Informe o telefone de contato."); an address that reads as one (an error: "Um e-mail válido
// é necessário.").
std::optional<Recusa> verifica(const Dados &dados);

} // namespace DadosPessoais
