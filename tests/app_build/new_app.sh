# Sourced by the app tests: new_app TREE APP lays out APP as `flutter create` lays out an app
# folder, with a copy of TREE as it is checked out (nothing built, no ephemeral folder) as its
# windows/ folder, and the test bed's pubspec.yaml and lib/.
new_app() {
  local tree=$1 app=$2
  mkdir -p "$app/windows"
  tar -C "$tree" --exclude=./.git --exclude=./build --exclude='./build-*' \
    --exclude=./flutter/ephemeral -cf - . | tar -C "$app/windows" -xf -
  cp "$tree/platform/app/pubspec.yaml" "$app/"
  cp -r "$tree/platform/app/lib" "$app/"
}
