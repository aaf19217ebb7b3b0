#pragma once
// The postal-code (CEP) lookup the registries share (patients, suppliers, contacts, the
// clinic): a GET of <base>/ws/<8 digits>/json to the public postal-code service, whose base
// URL is the local setting [Web] Cep (empty or missing: no lookup is made).
//
//   const CepConsulta::Resultado r = CepConsulta::consultar(editCEP->text());
//   switch (r.situacao) { case CepConsulta::Situacao::Encontrado: ... r.endereco.logradouro ... }
//
// Each form shows its own messages; this client only says what happened. It never throws.
#include <QString>

namespace CepConsulta {

enum class Situacao {
    SemServico,     // no base URL is set: nothing was asked
    Encontrado,     // the answer holds the address
    NaoEncontrado,  // "erro" true (or "true") in the answer, or a CEP without 8 digits
    RespostaInvalida, // the answer is not a JSON object, or "erro" holds something else
    Falhou,         // no answer, an HTTP error status or a time-out: `erro` tells it
};

struct Endereco {
    QString logradouro;
    QString complemento;
    QString bairro;
    QString localidade;
    QString uf;
};

struct Resultado {
    Situacao situacao = Situacao::SemServico;
    Endereco endereco;  // filled when Encontrado
    QString erro;       // the failure's text when Falhou
};

// The base URL of the service as the local settings give it (trimmed; may be empty).
QString urlBase();

// The 8 digits of a CEP typed or stored with or without its punctuation ("01.310-100",
// "01310100"); the empty text when it does not hold exactly 8 digits.
QString digitos(const QString &cep);

// How long the service is given to answer (connection, and answer), in milliseconds.
inline constexpr int kTempoLimiteMs = 3000;

// Asks the service at `base` (or at urlBase()) for the CEP's address, giving it `tempoLimiteMs`.
Resultado consultar(const QString &cep);
Resultado consultar(const QString &base, const QString &cep, int tempoLimiteMs = kTempoLimiteMs);

// The widths of the columns an address goes to.
struct Larguras {
    int logradouro;
    int complemento;
    int bairro;
    int localidade;
    int uf;
};

// The message naming the first value of the address longer than its column ("O campo "Bairro"
// retornado pela consulta do CEP tem mais de 50 caracteres: ..."); empty when every value fits.
QString valorLongo(const Endereco &endereco, const Larguras &larguras);

} // namespace CepConsulta
