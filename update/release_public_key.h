#pragma once
// The public key the maker's releases are signed with, built into the program
// (update/release_public_key.cpp; docs/releases.md tells the publisher how to put theirs there).
#include "update/crypto_provider.h"

namespace gm {

const P256PublicKey& ReleasePublicKey();

}  // namespace gm
