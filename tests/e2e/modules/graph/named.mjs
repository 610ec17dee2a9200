// A named class as the default export: the name is bound in this module as well.
export default class NamedDefault {
  constructor() {
    NamedDefault.instances++;
  }
  static create() {
    return new NamedDefault();
  }
}
NamedDefault.instances = 0;
export function instanceCount() {
  return NamedDefault.instances;
}
